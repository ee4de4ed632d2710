#include "listtools/clipboard_html.h"

#include <cstdio>
#include <string>

namespace tessarin {

namespace {
constexpr std::string_view StartMarker = "<!--StartFragment-->";
constexpr std::string_view EndMarker = "<!--EndFragment-->";

// The header's numbers have a fixed width, so that its length does not depend on them.
std::string tenDigits(std::size_t value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%010zu", value);
    return digits;
}
}  // namespace

Bytes clipboardHtmlBlock(std::string_view document) {
    std::string html(document);
    // The fragment is the body's content; a document without a body is a fragment as a whole.
    std::size_t bodyStart = 0;
    if (const std::size_t body = html.find("<body"); body != std::string::npos)
        if (const std::size_t close = html.find('>', body); close != std::string::npos) bodyStart = close + 1;
    html.insert(bodyStart, StartMarker);
    std::size_t bodyEnd = html.rfind("</body>");
    if (bodyEnd == std::string::npos || bodyEnd < bodyStart + StartMarker.size()) bodyEnd = html.size();
    html.insert(bodyEnd, EndMarker);

    const auto header = [](std::size_t startHtml, std::size_t endHtml, std::size_t startFragment,
                           std::size_t endFragment) {
        return "Version:0.9\r\nStartHTML:" + tenDigits(startHtml) + "\r\nEndHTML:" + tenDigits(endHtml) +
               "\r\nStartFragment:" + tenDigits(startFragment) + "\r\nEndFragment:" + tenDigits(endFragment) + "\r\n";
    };
    const std::size_t headerSize = header(0, 0, 0, 0).size();
    const std::size_t fragmentStart = headerSize + bodyStart + StartMarker.size();
    const std::size_t fragmentEnd = headerSize + bodyEnd;
    const std::string block =
        header(headerSize, headerSize + html.size(), fragmentStart, fragmentEnd) + html;
    Bytes out(block.begin(), block.end());
    out.push_back(0);
    return out;
}

}  // namespace tessarin
