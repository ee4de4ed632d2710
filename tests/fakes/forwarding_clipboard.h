#pragma once
#include "platform/clipboard.h"

namespace tessarin::fakes {

// Passes every call on to another clipboard (a fake or the real one); a test overrides the calls
// it wants to fail.
class ForwardingClipboard : public Clipboard {
public:
    explicit ForwardingClipboard(Clipboard& inner) : inner_(inner) {}

    void empty() override { inner_.empty(); }
    std::vector<std::uint32_t> formats() override { return inner_.formats(); }
    std::u16string formatName(std::uint32_t f) override { return inner_.formatName(f); }
    std::optional<Bytes> globalData(std::uint32_t f) override { return inner_.globalData(f); }
    bool setGlobalData(std::uint32_t f, const Bytes& b) override { return inner_.setGlobalData(f, b); }
    std::uint32_t registerFormat(const std::u16string& n) override { return inner_.registerFormat(n); }
    bool hasFormat(std::uint32_t f) override { return inner_.hasFormat(f); }
    std::optional<std::u16string> readText() override { return inner_.readText(); }
    bool writeText(const std::u16string& t) override { return inner_.writeText(t); }

private:
    bool open() override { return static_cast<bool>(opened_ = inner_.tryOpen()); }
    void close() override { opened_.close(); }
    Clipboard& inner_;
    Opened opened_;
};

}  // namespace tessarin::fakes
