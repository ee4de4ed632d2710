/*
 * Encrypts and decrypts byte strings with the system's per-user data protection, failing rather
 * than prompting. Each call wraps the input string in a DATA_BLOB that borrows its bytes and
 * receives the output in a LocalBlob, whose bytes are copied into the returned string before the
 * block is freed. On failure the output pointer stays null and the LocalBlob frees nothing.
 */
#include "win32/adapters/win_data_protection.h"

#include <windows.h>
#include <dpapi.h>

#include "base/secret.h"

namespace tessarin::win {

namespace {

// The output block of the system, freed with LocalFree; the plain bytes are overwritten first.
class LocalBlob {
public:
    LocalBlob() = default;
    ~LocalBlob() {
        if (!blob.pbData) return;
        wipe(blob.pbData, blob.cbData);
        LocalFree(blob.pbData);
    }
    LocalBlob(const LocalBlob&) = delete;
    LocalBlob& operator=(const LocalBlob&) = delete;
    std::string bytes() const { return std::string(reinterpret_cast<const char*>(blob.pbData), blob.cbData); }
    DATA_BLOB blob{};
};

// DATA_BLOB holds a non-const pointer, hence the cast; the string must stay alive while the blob
// is in use.
DATA_BLOB input(const std::string& bytes) {
    DATA_BLOB in{};
    in.pbData = reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()));
    in.cbData = static_cast<DWORD>(bytes.size());
    return in;
}

}  // namespace

std::optional<std::string> WinDataProtection::protect(const std::string& plain) {
    DATA_BLOB in = input(plain);
    LocalBlob out;
    if (!CryptProtectData(&in, L"Tessarin", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out.blob))
        return std::nullopt;
    return out.bytes();
}

std::optional<std::string> WinDataProtection::unprotect(const std::string& protectedBytes) {
    DATA_BLOB in = input(protectedBytes);
    LocalBlob out;
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out.blob))
        return std::nullopt;
    return out.bytes();
}

}  // namespace tessarin::win
