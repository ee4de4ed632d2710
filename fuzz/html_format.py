# The clipboard's "HTML Format" block around a UTF-8 fragment, with its offsets, for the seeds.
def block(fragment):
    head = 'Version:0.9\r\nStartHTML:%010d\r\nEndHTML:%010d\r\nStartFragment:%010d\r\nEndFragment:%010d\r\n'
    size = len(head % (0, 0, 0, 0))
    before = b'<html><body>\r\n<!--StartFragment-->'
    after = b'<!--EndFragment-->\r\n</body>\r\n</html>'
    start, end = size + len(before), size + len(before) + len(fragment)
    return (head % (size, end + len(after), start, end)).encode() + before + fragment + after
