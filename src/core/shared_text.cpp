#include "core/shared_text.h"

#include <algorithm>

#include "base/text.h"

namespace tessarin {

void TextRep::destroy() const {
    if (lines_)
        delete static_cast<const Utf8Lines*>(this);
    else
        delete static_cast<const OwnText*>(this);
}

RepPtr<Utf8Lines> Utf8Lines::make(std::string bytes) {
    return RepPtr<Utf8Lines>(new Utf8Lines(std::move(bytes)));
}

RepPtr<OwnText> OwnText::make(std::u16string text) {
    return RepPtr<OwnText>(new OwnText(std::move(text)));
}

Utf8Lines::Utf8Lines(std::string bytes) : TextRep(true), bytes_(std::move(bytes)) {
    // Every line but the last ends in CR LF; a full list has 100001 entries. Reserving up front
    // spares the copies of a growing array while a long list loads.
    spans_.reserve(std::min<std::size_t>(bytes_.size() / 2 + 1, 100002));
}

std::string_view Utf8Lines::utf8(std::uint32_t index) const {
    const Span s = spans_[index];
    return std::string_view(bytes_).substr(s.start, s.end - s.start);
}

const std::u16string& Utf8Lines::text(std::uint32_t index) const {
    // The cache grows only when something is read: loading touches no slot.
    if (decoded_.size() <= index) decoded_.resize(spans_.size());
    auto& slot = decoded_[index];
    if (!slot) {
        const std::string_view piece = utf8(index);
        std::u16string out(utf16Length(piece), u'\0');
        decodeValidUtf8(piece, out.data());
        slot = std::make_unique<const std::u16string>(std::move(out));
    }
    return *slot;
}

std::u16string_view Utf8Lines::head(std::uint32_t index, std::size_t units, std::u16string& scratch) const {
    if (index < decoded_.size() && decoded_[index]) return std::u16string_view(*decoded_[index]).substr(0, units);
    const std::string_view piece = utf8(index);
    // Whole sequences up to the one that reaches `units`; a pair cut in two is cut as the
    // decoded text would be.
    std::size_t counted = 0, end = 0;
    while (end < piece.size() && counted < units) {
        const auto b = static_cast<unsigned char>(piece[end]);
        const std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        counted += length == 4 ? 2 : 1;
        end += length;
    }
    scratch.resize(counted);
    decodeValidUtf8(piece.substr(0, end), scratch.data());
    return std::u16string_view(scratch).substr(0, units);
}

SharedText makeText(std::u16string text) {
    if (text.empty()) return emptyText();
    return SharedText(RepPtr<const OwnText>(OwnText::make(std::move(text))));
}

const SharedText& emptyText() {
    static const SharedText empty{RepPtr<const OwnText>(OwnText::make(std::u16string()))};
    return empty;
}

}  // namespace tessarin
