#pragma once
// The clipboard's "HTML Format": what a program that pastes only HTML (a browser's editor) reads.
#include <string_view>

#include "platform/types.h"

namespace tessarin {

inline constexpr std::u16string_view kHtmlFormatName = u"HTML Format";

// The block of a whole UTF-8 HTML document: the offset header (StartHTML, EndHTML, StartFragment,
// EndFragment), the document with its body's content marked as the fragment, a closing zero byte.
Bytes clipboardHtmlBlock(std::string_view document);

}  // namespace tessarin
