#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"

namespace tessarin {

// The system clipboard as the logic needs it. Data-access calls require the clipboard to be open
// (a live Opened from tryOpen); the text helpers and hasFormat open it themselves.
class Clipboard {
public:
    Clipboard() = default;
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;
    virtual ~Clipboard() = default;

    // The clipboard held open by the program; it closes when this goes out of scope, also when an
    // exception leaves the scope (an open clipboard blocks every other program's copy). False when
    // another program held the clipboard.
    class Opened {
    public:
        Opened() = default;
        Opened(Opened&& other) noexcept : clipboard_(std::exchange(other.clipboard_, nullptr)) {}
        Opened& operator=(Opened&& other) noexcept {
            if (this != &other) {
                close();
                clipboard_ = std::exchange(other.clipboard_, nullptr);
            }
            return *this;
        }
        ~Opened() { close(); }
        explicit operator bool() const { return clipboard_ != nullptr; }
        // Closes before the end of the scope; the change notification goes out now.
        void close() {
            if (Clipboard* c = std::exchange(clipboard_, nullptr)) c->close();
        }

    private:
        friend class Clipboard;
        explicit Opened(Clipboard* clipboard) : clipboard_(clipboard) {}
        Clipboard* clipboard_ = nullptr;
    };

    // OpenClipboard for the program's own window; empty when another program holds it.
    [[nodiscard]] Opened tryOpen() { return Opened(open() ? this : nullptr); }

    // Throws when the system refuses.
    virtual void empty() = 0;
    // Formats in the clipboard's enumeration order.
    virtual std::vector<std::uint32_t> formats() = 0;
    // Registered name of a format; empty for the predefined ones.
    virtual std::u16string formatName(std::uint32_t format) = 0;
    // The whole global memory block of a format (its allocated size), or nothing when the format
    // has no handle or its handle is not a lockable global block (bitmaps, palettes, metafiles).
    virtual std::optional<Bytes> globalData(std::uint32_t format) = 0;
    // The size globalData would give, without copying the block; nothing where it gives nothing.
    virtual std::optional<std::size_t> globalSize(std::uint32_t format) {
        const std::optional<Bytes> data = globalData(format);
        return data ? std::optional<std::size_t>(data->size()) : std::nullopt;
    }
    // Appends the whole block to `out`, copying it once (large blocks must not pass through a
    // temporary). False, with `out` unchanged, where globalData gives nothing.
    virtual bool appendGlobalData(std::uint32_t format, Bytes& out) {
        const std::optional<Bytes> data = globalData(format);
        if (!data) return false;
        out.insert(out.end(), data->begin(), data->end());
        return true;
    }
    // Hands a new global block of exactly these bytes to the clipboard. False when allocation fails.
    virtual bool setGlobalData(std::uint32_t format, const Bytes& bytes) = 0;
    virtual std::uint32_t registerFormat(const std::u16string& name) = 0;

    // Does not need an open clipboard.
    virtual bool hasFormat(std::uint32_t format) = 0;
    // Changes with every change of the content (also without an open clipboard); 0 where the
    // system cannot tell.
    virtual std::uint32_t sequenceNumber() { return 0; }
    // The clipboard's Unicode text up to the first NUL (ANSI text converted by the system).
    // Returns nothing when the clipboard cannot be opened. Inside an open (tryOpen succeeded) it
    // reads there and leaves the clipboard open.
    virtual std::optional<std::u16string> readText() = 0;
    // Empties the clipboard and puts the text as Unicode text (the system derives the rest).
    // False when the clipboard cannot be opened.
    virtual bool writeText(const std::u16string& text) = 0;

private:
    // OpenClipboard and CloseClipboard; only Opened pairs them.
    virtual bool open() = 0;
    virtual void close() = 0;
};

// Membership of the main window in the clipboard viewer chain.
class ViewerChain {
public:
    ViewerChain() = default;
    ViewerChain(const ViewerChain&) = delete;
    ViewerChain& operator=(const ViewerChain&) = delete;
    virtual ~ViewerChain() = default;

    virtual WindowId self() const = 0;          // the main window
    virtual WindowId application() const = 0;   // the application window (may equal self)
    virtual WindowId join() = 0;                // SetClipboardViewer: returns the next viewer
    virtual void leave(WindowId next) = 0;      // ChangeClipboardChain
    virtual void notifyChainChange(WindowId to, WindowId removed, WindowId next) = 0;  // WM_CHANGECBCHAIN
    virtual WindowId head() = 0;                // GetClipboardViewer
    // Tells the next viewer of the change now being handled, as the system told us.
    virtual void passOn(WindowId next) = 0;
};

}  // namespace tessarin
