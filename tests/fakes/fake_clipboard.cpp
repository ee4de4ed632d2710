/*
 * Simulates the system clipboard for tests. Formats are kept in a vector in the order they were
 * set, and a single open flag brackets access. A changed flag makes close() complete the text
 * formats and send a notification only when empty or setGlobalData ran since the open. Reading
 * accessors throw logic_error unless the clipboard is open, so a test catches a read outside an
 * open. Controls let a test play another program holding or writing the clipboard, failed
 * allocations and a refused empty. The notification runs at once, or is posted to the event loop
 * when one was given.
 */
#include "fakes/fake_clipboard.h"

#include <algorithm>
#include <stdexcept>

#include "base/text.h"

namespace tessarin::fakes {

namespace {

// Registered format numbers start here: index i of registered_ is 0xC000 + i. So
// formatName(0xC001) is the second name registered; any number below 0xC000 or past the list gives
// an empty name.
constexpr std::uint32_t FirstRegistered = 0xC000;

// Little-endian UTF-16 with a two-byte terminator: u"A" becomes 41 00 00 00.
Bytes utf16Block(const std::u16string& text) {
    Bytes out;
    out.reserve(text.size() * 2 + 2);
    for (char16_t c : text) {
        out.push_back(static_cast<std::uint8_t>(c & 0xFF));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    out.push_back(0);
    out.push_back(0);
    return out;
}

// Reads pairs low byte first and stops at the first zero character or the last full pair; an odd
// trailing byte is ignored.
std::u16string utf16UpToNul(const Bytes& block) {
    std::u16string text;
    for (std::size_t i = 0; i + 1 < block.size(); i += 2) {
        const auto c = static_cast<char16_t>(block[i] | (block[i + 1] << 8));
        if (c == 0) break;
        text.push_back(c);
    }
    return text;
}

// A block without a zero byte is taken whole.
std::string bytesUpToNul(const Bytes& block) {
    const auto end = std::find(block.begin(), block.end(), std::uint8_t{0});
    return std::string(block.begin(), end);
}

}  // namespace

FakeClipboard::FakeClipboard(const Codepage& codepage, EventLoop* loop) : codepage_(codepage), loop_(loop) {}

bool FakeClipboard::open() {
    if (heldByOther_) {
        ++failedOpens_;
        return false;
    }
    // Opening again from the same window succeeds, as OpenClipboard does; one close ends it.
    if (!open_) ++openCount_;
    open_ = true;
    return true;
}

void FakeClipboard::close() {
    // Closing without an open throws. Derivation and notification happen only when something
    // changed since the open.
    requireOpen("close");
    open_ = false;
    if (changed_) {
        changed_ = false;
        deriveTextFormats();
        notifyChanged();
    }
}

void FakeClipboard::empty() {
    requireOpen("empty");
    // The refusal throws before anything is cleared, so the contents stay and changed_ is not set.
    if (emptyRefused_) throw std::runtime_error("EmptyClipboard refused");
    formats_.clear();
    changed_ = true;
}

std::vector<std::uint32_t> FakeClipboard::formats() {
    requireOpen("formats");
    std::vector<std::uint32_t> out;
    for (const auto& f : formats_) out.push_back(f.format);
    return out;
}

std::u16string FakeClipboard::formatName(std::uint32_t format) {
    if (format >= FirstRegistered && format - FirstRegistered < registered_.size())
        return registered_[format - FirstRegistered];
    return {};
}

std::optional<Bytes> FakeClipboard::globalData(std::uint32_t format) {
    requireOpen("globalData");
    const FakeFormat* f = find(format);
    // Absent format and a handle without a global block both give nullopt.
    return f ? f->data : std::nullopt;
}

std::optional<std::size_t> FakeClipboard::globalSize(std::uint32_t format) {
    requireOpen("globalSize");
    const FakeFormat* f = find(format);
    if (!f || !f->data) return std::nullopt;
    return f->data->size();
}

bool FakeClipboard::appendGlobalData(std::uint32_t format, Bytes& out) {
    requireOpen("appendGlobalData");
    const FakeFormat* f = find(format);
    if (!f || !f->data) return false;
    out.insert(out.end(), f->data->begin(), f->data->end());
    return true;
}

const FakeFormat* FakeClipboard::find(std::uint32_t format) const {
    for (const auto& f : formats_)
        if (f.format == format) return &f;
    return nullptr;
}

bool FakeClipboard::setGlobalData(std::uint32_t format, const Bytes& bytes) {
    requireOpen("setGlobalData");
    // Example: after failSetAfter(1), the first call takes the budget from 1 to 0 and stores. The
    // second call fails without storing or marking a change.
    if (setBudget_) {
        if (*setBudget_ <= 0) return false;
        --*setBudget_;
    }
    put(format, bytes);
    changed_ = true;
    return true;
}

std::uint32_t FakeClipboard::registerFormat(const std::u16string& name) {
    // An empty name gets 0, as a failed registration does. A name differing only in ASCII case
    // returns the existing number, and the first spelling is kept.
    if (name.empty()) return 0;
    // Format names compare without regard to case, as atoms do.
    const std::u16string key = asciiLower(name);
    for (std::size_t i = 0; i < registered_.size(); ++i)
        if (asciiLower(registered_[i]) == key) return FirstRegistered + static_cast<std::uint32_t>(i);
    registered_.push_back(name);
    return FirstRegistered + static_cast<std::uint32_t>(registered_.size() - 1);
}

bool FakeClipboard::hasFormat(std::uint32_t format) {
    return std::any_of(formats_.begin(), formats_.end(), [&](const FakeFormat& f) { return f.format == format; });
}

std::optional<std::u16string> FakeClipboard::readText() {
    // Inside the caller's open clipboard this read must not close it.
    const bool wasOpen = open_;
    if (!open()) return std::nullopt;
    // Preference is Unicode, then ANSI, then OEM; OEM bytes also go through the codepage's ANSI
    // conversion. With none of them the result is an empty string; nullopt means only that the
    // open failed.
    std::u16string text;
    if (auto unicode = globalData(cf::UnicodeText)) {
        text = utf16UpToNul(*unicode);
    } else if (auto ansi = globalData(cf::Text)) {
        text = codepage_.fromAnsi(bytesUpToNul(*ansi));
    } else if (auto oem = globalData(cf::OemText)) {
        text = codepage_.fromAnsi(bytesUpToNul(*oem));
    }
    if (!wasOpen) close();
    return text;
}

bool FakeClipboard::writeText(const std::u16string& text) {
    const Opened opened = tryOpen();
    if (!opened) return false;
    empty();
    put(cf::UnicodeText, utf16Block(text));
    return true;
}

void FakeClipboard::externalCopyText(const std::u16string& text) {
    // Plays another process: no open or close here. Everything is replaced, the formats are
    // derived and the notification is sent at once.
    if (open_) throw std::logic_error("another program cannot copy while the clipboard is open");
    formats_.clear();
    put(cf::UnicodeText, utf16Block(text));
    deriveTextFormats();
    notifyChanged();
}

void FakeClipboard::externalSet(const std::vector<FakeFormat>& formats) {
    if (open_) throw std::logic_error("another program cannot copy while the clipboard is open");
    formats_.clear();
    for (const auto& f : formats) put(f.format, f.data);
    notifyChanged();
}

void FakeClipboard::requireOpen(const char* what) const {
    if (!open_) throw std::logic_error(std::string("clipboard not open: ") + what);
}

void FakeClipboard::put(std::uint32_t format, std::optional<Bytes> data) {
    // Replacing in place keeps the format's first position; new formats go to the end, the order
    // formats() reports.
    for (auto& f : formats_) {
        if (f.format == format) {
            f.data = std::move(data);
            return;
        }
    }
    formats_.push_back({format, std::move(data)});
}

// Runs only when Unicode text with data is present. Locale, Text and OemText are each added only
// where absent, so a CF_TEXT set by the program is kept. Text and OemText both get the same
// NUL-terminated ANSI bytes.
void FakeClipboard::deriveTextFormats() {
    if (!hasFormat(cf::UnicodeText)) return;
    const Bytes* unicode = nullptr;
    for (const auto& f : formats_)
        if (f.format == cf::UnicodeText && f.data) unicode = &*f.data;
    if (!unicode) return;
    std::string ansi = codepage_.toAnsi(utf16UpToNul(*unicode));
    Bytes ansiBlock(ansi.begin(), ansi.end());
    ansiBlock.push_back(0);
    if (!hasFormat(cf::Locale)) formats_.push_back({cf::Locale, Bytes{0x04, 0x08, 0x00, 0x00}});  // 0x0804, zh-CN
    if (!hasFormat(cf::Text)) formats_.push_back({cf::Text, ansiBlock});
    if (!hasFormat(cf::OemText)) formats_.push_back({cf::OemText, ansiBlock});
}

void FakeClipboard::notifyChanged() {
    // The count rises even without a handler, and sequenceNumber includes it. With a loop, the
    // handler runs at the next pump, not inside close.
    ++changeCount_;
    if (!onChanged) return;
    if (loop_) {
        loop_->post(onChanged);
    } else {
        onChanged();
    }
}

}  // namespace tessarin::fakes
