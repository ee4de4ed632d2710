#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/prefetch.h"

namespace tessarin {

// What texts point at: a string of its own, or the lines of a loaded file. Counted without atomic
// operations: texts belong to the UI thread, which every part of the program runs on.
class TextRep {
public:
    TextRep(const TextRep&) = delete;
    TextRep& operator=(const TextRep&) = delete;

    void retain() const { ++refs_; }
    void release() const {
        if (--refs_ == 0) destroy();
    }

protected:
    explicit TextRep(bool lines) : lines_(lines) {}
    ~TextRep() = default;

private:
    void destroy() const;
    mutable std::size_t refs_ = 0;
    bool lines_;
};

// An owning pointer to a counted representation.
template <class T>
class RepPtr {
public:
    RepPtr() = default;
    explicit RepPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RepPtr(const RepPtr& o) : RepPtr(o.p_) {}
    RepPtr(RepPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RepPtr(RepPtr<U>&& o) noexcept : p_(o.release_()) {}
    RepPtr& operator=(RepPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    ~RepPtr() {
        if (p_) p_->release();
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RepPtr().swap(*this); }
    void swap(RepPtr& o) noexcept { std::swap(p_, o.p_); }
    T* release_() { return std::exchange(p_, nullptr); }  // hands the reference over

private:
    T* p_ = nullptr;
};

// The lines of a loaded UTF-8 list, kept as the file's bytes and decoded one at a time the first
// time each is read. Opening a 100000-entry file then costs one allocation for the whole text
// instead of one per entry; the list control only ever asks for the rows it shows.
// The bytes must be valid UTF-8 (the reader checks the whole file before it hands out a line).
class Utf8Lines : public TextRep {
public:
    static RepPtr<Utf8Lines> make(std::string bytes);

    const std::string& bytes() const { return bytes_; }
    // Registers the line bytes()[start, end) and returns its index.
    std::uint32_t add(std::size_t start, std::size_t end) {
        spans_.push_back({start, end});
        return static_cast<std::uint32_t>(spans_.size() - 1);
    }
    std::size_t size() const { return spans_.size(); }
    std::string_view utf8(std::uint32_t index) const;
    const std::u16string& text(std::uint32_t index) const;
    // The first `units` UTF-16 units of a line; decoded only that far into `scratch` when the
    // line has not been read whole yet.
    std::u16string_view head(std::uint32_t index, std::size_t units, std::u16string& scratch) const;

private:
    friend class TextRep;
    explicit Utf8Lines(std::string bytes);
    ~Utf8Lines() = default;

    struct Span {
        std::size_t start;
        std::size_t end;
    };
    std::string bytes_;
    std::vector<Span> spans_;
    mutable std::vector<std::unique_ptr<const std::u16string>> decoded_;
};

// A text of its own.
class OwnText : public TextRep {
public:
    static RepPtr<OwnText> make(std::u16string text);
    const std::u16string& text() const { return text_; }

private:
    friend class TextRep;
    explicit OwnText(std::u16string text) : TextRep(false), text_(std::move(text)) {}
    ~OwnText() = default;
    std::u16string text_;
};

// An entry's text: immutable, shared, cheap to copy (a pointer and a line number). Either a
// string of its own or one line of a loaded UTF-8 list. Moving, sorting and copying the list into
// the session archive copy these handles, never characters. Two handles are equal when they are
// the same text object.
class SharedText {
public:
    SharedText() = default;
    explicit SharedText(RepPtr<const OwnText> own) : rep_(std::move(own)) {}
    SharedText(const RepPtr<Utf8Lines>& lines, std::uint32_t index)
        : rep_(RepPtr<const TextRep>(lines.get())), index_(index) {}

    const std::u16string& operator*() const {
        return index_ == kOwn ? static_cast<const OwnText*>(rep_.get())->text()
                              : static_cast<const Utf8Lines*>(rep_.get())->text(index_);
    }
    const std::u16string* operator->() const { return &**this; }
    explicit operator bool() const { return static_cast<bool>(rep_); }
    // The first `units` units (the whole text when shorter), without decoding more of a loaded
    // line than that; the view lives in the text or in `scratch`.
    std::u16string_view head(std::size_t units, std::u16string& scratch) const {
        if (index_ == kOwn) {
            const std::u16string& t = static_cast<const OwnText*>(rep_.get())->text();
            return std::u16string_view(t).substr(0, units);
        }
        return static_cast<const Utf8Lines*>(rep_.get())->head(index_, units, scratch);
    }
    void reset() {
        rep_.reset();
        index_ = kOwn;
    }
    // Passes over long lists ask for the memory of texts a few entries ahead: first the text
    // object, then (once that has arrived) the characters of its first `units` units.
    // Its reference count, for passes that release many texts.
    void prefetchCount() const { prefetch(rep_.get()); }
    void prefetchObject() const {
        if (index_ == kOwn)
            prefetch(&static_cast<const OwnText*>(rep_.get())->text());  // the string's pointer and size
        else
            prefetch(rep_.get());
    }
    void prefetchHead(std::size_t units) const {
        if (index_ == kOwn) {
            const std::u16string& t = static_cast<const OwnText*>(rep_.get())->text();
            prefetchRange(t.data(), std::min(t.size(), units) * sizeof(char16_t));
        } else {
            const std::string_view bytes = utf8();
            prefetchRange(bytes.data(), std::min(bytes.size(), units * 3));
        }
    }
    // A line of a loaded file has its UTF-8 bytes, which writers copy as they are.
    bool hasUtf8() const { return index_ != kOwn; }
    std::string_view utf8() const {
        return index_ == kOwn ? std::string_view() : static_cast<const Utf8Lines*>(rep_.get())->utf8(index_);
    }

    friend bool operator==(const SharedText& a, const SharedText& b) {
        return a.rep_.get() == b.rep_.get() && a.index_ == b.index_;
    }

private:
    static constexpr std::uint32_t kOwn = UINT32_MAX;
    RepPtr<const TextRep> rep_;
    std::uint32_t index_ = kOwn;
};

SharedText makeText(std::u16string text);
const SharedText& emptyText();

}  // namespace tessarin
