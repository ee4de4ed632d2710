// The standard error box shows an exception's message as the program's exceptions carry it:
// UTF-8, with file paths in any language.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "support/temp_folder.h"
#include "base/files.h"
#include "base/text.h"
#include "fakes/fake_ui.h"

namespace tessarin::support {
namespace {

TEST(ErrorBox, AFileErrorBelowAChineseFolderShowsThePathAsItIs) {
    TempFolder folder;
    const auto missing = folder.path() / u"我的数据盒" / u"保存" / u"清单.txt";
    fakes::FakeDialogs dialogs;
    try {
        readWholeFile(missing);
        FAIL() << "the file does not exist";
    } catch (const FileError& e) {
        dialogs.showError(e);
    }
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, fakes::FakeDialogs::Shown::Error);
    EXPECT_EQ(dialogs.shown[0].text,
              u"Cannot open file \"" + pathToU16(missing) + u"\": No such file or directory");
}

TEST(ErrorBox, MalformedMessagesAreShownWithReplacementCharacters) {
    struct Case {
        const char* what;
        std::u16string shown;
    };
    const Case cases[] = {
        {"plain", u"plain"},
        {"\xE4\xB8\xAD\xE6\x96\x87", u"中文"},
        {"C:\\\xD6\xD0\xCE\xC4", u"C:\\\uFFFD\uFFFD\uFFFD\uFFFD"},  // GBK, not UTF-8
        {"ab\xE4\xB8", u"ab\uFFFD\uFFFD"},                           // cut off at the end
        {"\xFF\xE4\xB8\xAD", u"\uFFFD中"},                            // good text after a bad byte
        {"\xED\xA0\x80!", u"\uFFFD\uFFFD\uFFFD!"},                    // an encoded surrogate
        {"\xF0\x9F\x98\x80\x80", u"\U0001F600\uFFFD"},               // a stray continuation byte
    };
    for (const Case& c : cases) {
        fakes::FakeDialogs dialogs;
        dialogs.showError(std::runtime_error(c.what));
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, c.shown) << c.what;
    }
}

}  // namespace
}  // namespace tessarin::support
