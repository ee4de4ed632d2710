#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/event_loop.h"

namespace tessarin::fakes {

// One format on the fake clipboard; no data means a handle that is not a global block
// (a bitmap, a palette).
struct FakeFormat {
    std::uint32_t format = 0;
    std::optional<Bytes> data;
};

// A clipboard with the system's format semantics: formats in the order they were set,
// Unicode text completed on close by CF_LOCALE, CF_TEXT and CF_OEMTEXT (in that order, as the
// system does), registered formats numbered from 0xC000, and a change notification after every
// close that changed the content (posted to the event loop when there is one, as the viewer
// chain's notification arrives later).
class FakeClipboard final : public Clipboard {
public:
    explicit FakeClipboard(const Codepage& codepage, EventLoop* loop = nullptr);

    void empty() override;
    std::vector<std::uint32_t> formats() override;
    std::u16string formatName(std::uint32_t format) override;
    std::optional<Bytes> globalData(std::uint32_t format) override;
    std::optional<std::size_t> globalSize(std::uint32_t format) override;
    bool appendGlobalData(std::uint32_t format, Bytes& out) override;
    bool setGlobalData(std::uint32_t format, const Bytes& bytes) override;
    std::uint32_t registerFormat(const std::u16string& name) override;
    bool hasFormat(std::uint32_t format) override;
    std::uint32_t sequenceNumber() override { return static_cast<std::uint32_t>(changeCount_ + announcedAgain_); }
    std::optional<std::u16string> readText() override;
    bool writeText(const std::u16string& text) override;

    // --- test controls ---
    std::function<void()> onChanged;
    // Another program holds the clipboard open: tryOpen fails until released.
    void holdByOther(bool held) { heldByOther_ = held; }
    // Another program copies a text (Unicode text and the derived formats).
    void externalCopyText(const std::u16string& text);
    // Another program sets exactly these formats (no derived formats are added).
    void externalSet(const std::vector<FakeFormat>& formats);
    // Another program sets the same content again: a new sequence number, no notification.
    void announceAgain() { ++announcedAgain_; }
    // setGlobalData fails (allocation) after this many more successful calls; nothing = never.
    void failSetAfter(std::optional<int> successes) { setBudget_ = successes; }
    // The system refuses to empty the clipboard: empty() throws.
    void refuseEmpty(bool refused) { emptyRefused_ = refused; }

    bool isOpen() const { return open_; }
    int openCount() const { return openCount_; }      // successful opens
    int failedOpens() const { return failedOpens_; }
    int changeCount() const { return changeCount_; }  // notifications sent
    const std::vector<FakeFormat>& contents() const { return formats_; }

private:
    bool open() override;
    void close() override;
    const FakeFormat* find(std::uint32_t format) const;
    void requireOpen(const char* what) const;
    void put(std::uint32_t format, std::optional<Bytes> data);
    void deriveTextFormats();
    void notifyChanged();

    const Codepage& codepage_;
    EventLoop* loop_;
    std::vector<FakeFormat> formats_;
    std::vector<std::u16string> registered_;  // index i is format 0xC000 + i
    bool open_ = false;
    bool changed_ = false;
    bool heldByOther_ = false;
    bool emptyRefused_ = false;
    int openCount_ = 0;
    int failedOpens_ = 0;
    int changeCount_ = 0;
    int announcedAgain_ = 0;
    std::optional<int> setBudget_;
};

}  // namespace tessarin::fakes
