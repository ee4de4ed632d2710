#include "win32/adapters/win_registry.h"

#include <windows.h>

#include "win32/support/unique_resource.h"
#include "win32/support/wide.h"

namespace tessarin::win {

namespace {

struct KeyDeleter {
    void operator()(HKEY key) const noexcept { RegCloseKey(key); }
};
using UniqueKey = UniqueResource<HKEY, KeyDeleter>;

class WinRegistryKey final : public RegistryKey {
public:
    explicit WinRegistryKey(UniqueKey key) : key_(std::move(key)) {}

    std::optional<std::uint32_t> readNumber(const std::u16string& name) override {
        DWORD type = 0, value = 0, size = sizeof value;
        if (RegQueryValueExW(key_.get(), wide(name), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
                ERROR_SUCCESS ||
            type != REG_DWORD || size != sizeof value)
            return std::nullopt;
        return value;
    }
    bool writeNumber(const std::u16string& name, std::uint32_t value) override {
        const DWORD data = value;
        return RegSetValueExW(key_.get(), wide(name), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                              sizeof data) == ERROR_SUCCESS;
    }

private:
    UniqueKey key_;
};

}  // namespace

std::unique_ptr<RegistryKey> WinRegistry::openUserKey(const std::u16string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, wide(path), 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return nullptr;
    return std::make_unique<WinRegistryKey>(UniqueKey(key));
}

}  // namespace tessarin::win
