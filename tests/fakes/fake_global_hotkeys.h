#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/global_hotkeys.h"

namespace tessarin::fakes {

// Registrations by atom name. A name in `held` belongs to another program and is refused, and so
// is every key while `refuse` is set.
class FakeGlobalHotkeys final : public GlobalHotkeys {
public:
    struct Key {
        std::uint16_t modifiers;
        std::uint16_t vk;
        bool operator==(const Key&) const = default;
    };
    bool add(std::u16string_view atomName, std::uint16_t modifiers, std::uint16_t vk) override {
        ++adds;
        const std::u16string name(atomName);
        registered.erase(name);
        if (refuse || held.count(name)) return false;
        registered[name] = {modifiers, vk};
        return true;
    }
    void remove(std::u16string_view atomName) override { registered.erase(std::u16string(atomName)); }

    std::map<std::u16string, Key> registered;
    std::set<std::u16string> held;
    bool refuse = false;
    int adds = 0;
};

}  // namespace tessarin::fakes
