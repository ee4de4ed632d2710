#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin {

// The lines of a loaded UTF-8 list, kept as the file's bytes and decoded one at a time the first
// time each is read. Opening a 100000-entry file then costs one allocation for the whole text
// instead of one per entry; the list control only ever asks for the rows it shows.
// The bytes must be valid UTF-8 (the reader checks the whole file before it hands out a line).
// Used from the UI thread only: the decoded cache is filled without locking.
class Utf8Lines {
public:
    explicit Utf8Lines(std::string bytes) : bytes_(std::move(bytes)) {}

    const std::string& bytes() const { return bytes_; }
    // Registers the line bytes()[start, end) and returns its index.
    std::uint32_t add(std::size_t start, std::size_t end);
    std::size_t size() const { return spans_.size(); }
    std::string_view utf8(std::uint32_t index) const;
    const std::u16string& text(std::uint32_t index) const;

private:
    struct Span {
        std::size_t start;
        std::size_t end;
    };
    std::string bytes_;
    std::vector<Span> spans_;
    mutable std::vector<std::unique_ptr<const std::u16string>> decoded_;
};

// An entry's text: immutable, shared, cheap to copy. Either a string of its own or one line of a
// loaded UTF-8 list (see Utf8Lines). Moving, sorting and copying the list into the session archive
// copy these handles, never characters. Two handles are equal when they are the same text object.
class SharedText {
public:
    SharedText() = default;
    SharedText(std::shared_ptr<const std::u16string> own) : p_(std::move(own)) {}
    SharedText(std::shared_ptr<const Utf8Lines> lines, std::uint32_t index)
        : p_(std::move(lines)), index_(index) {}

    const std::u16string& operator*() const {
        return index_ == kOwn ? *static_cast<const std::u16string*>(p_.get())
                              : static_cast<const Utf8Lines*>(p_.get())->text(index_);
    }
    const std::u16string* operator->() const { return &**this; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() {
        p_.reset();
        index_ = kOwn;
    }
    // The UTF-8 bytes of a line not yet decoded, for writers that can copy them as they are;
    // nullptr-data view otherwise.
    bool hasUtf8() const { return index_ != kOwn; }
    std::string_view utf8() const {
        return index_ == kOwn ? std::string_view() : static_cast<const Utf8Lines*>(p_.get())->utf8(index_);
    }

    friend bool operator==(const SharedText& a, const SharedText& b) {
        return a.p_ == b.p_ && a.index_ == b.index_;
    }

private:
    static constexpr std::uint32_t kOwn = UINT32_MAX;
    std::shared_ptr<const void> p_;
    std::uint32_t index_ = kOwn;
};

SharedText makeText(std::u16string text);
const SharedText& emptyText();

}  // namespace tessarin
