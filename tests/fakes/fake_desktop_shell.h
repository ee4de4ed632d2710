#pragma once
// The registry and the other programs' windows, recorded.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/system_windows.h"

namespace tessarin::fakes {

// Keys that exist hold DWORD values; opening a key that does not exist fails, as it does for
// RegOpenKeyEx. `failOpens` makes the next opens fail.
class FakeRegistry final : public Registry {
public:
    using Values = std::map<std::u16string, std::uint32_t>;

    std::unique_ptr<RegistryKey> openUserKey(const std::u16string& path) override {
        ++opens;
        if (failOpens > 0) {
            --failOpens;
            return nullptr;
        }
        const auto it = keys.find(path);
        if (it == keys.end()) return nullptr;
        return std::make_unique<Key>(*this, it->second);
    }

    std::map<std::u16string, Values> keys;
    int failOpens = 0;
    int opens = 0;
    bool refuseWrites = false;

private:
    class Key final : public RegistryKey {
    public:
        Key(FakeRegistry& registry, Values& values) : registry_(registry), values_(values) {}
        std::optional<std::uint32_t> readNumber(const std::u16string& name) override {
            const auto it = values_.find(name);
            if (it == values_.end()) return std::nullopt;
            return it->second;
        }
        bool writeNumber(const std::u16string& name, std::uint32_t value) override {
            if (registry_.refuseWrites) return false;
            values_[name] = value;
            return true;
        }

    private:
        FakeRegistry& registry_;
        Values& values_;
    };
};

// Windows by class; every call is written to `calls` ("command W 28931", "show W", "open FOLDER",
// "announce 0/1", "minimise W").
class FakeSystemWindows final : public SystemWindows {
public:
    std::vector<WindowId> windowsOfClass(const std::u16string& className) override {
        const auto it = byClass.find(className);
        return it == byClass.end() ? std::vector<WindowId>{} : it->second;
    }
    void postCommand(WindowId window, int command) override {
        calls.push_back("command " + std::to_string(window) + " " + std::to_string(command));
    }
    void showNormal(WindowId window) override { calls.push_back("show " + std::to_string(window)); }
    void openFolderMinimised(const std::filesystem::path& folder) override {
        calls.push_back("open " + folder.string());
        for (WindowId w : windowsAfterOpen) byClass[u"CabinetWClass"].push_back(w);
    }
    void announceSettingsChanged(bool colours) override { calls.push_back(std::string("announce ") + (colours ? "1" : "0")); }
    std::vector<WindowId> visibleWindowsFrom(WindowId first) override {
        std::vector<WindowId> out{first};
        out.insert(out.end(), below.begin(), below.end());
        return out;
    }
    void postMinimise(WindowId window) override { calls.push_back("minimise " + std::to_string(window)); }

    std::map<std::u16string, std::vector<WindowId>> byClass;
    std::vector<WindowId> below;              // visible windows under the main window
    std::vector<WindowId> windowsAfterOpen;   // Explorer windows that opening a folder makes
    std::vector<std::string> calls;
};

}  // namespace tessarin::fakes
