#pragma once
// A value kept protected for the current Windows user in a settings file the user may also edit
// by hand: kProtectedValuePrefix and the protected bytes in Base64. A plain value is read as it is.
#include <optional>
#include <string>
#include <string_view>

#include "base/secret.h"
#include "platform/data_protection.h"

namespace tessarin {

inline constexpr std::u16string_view kProtectedValuePrefix = u"{TessarinDPAPI}";

bool isProtectedValue(std::u16string_view value);
// A value as it is typed: a protected one is read back through the data protection. Nothing when
// it cannot be (another user's or another computer's value, or damaged).
std::optional<Secret> revealValue(std::u16string_view value, DataProtection& protection);
// The protected form of a value; nothing when the system refuses.
std::optional<std::u16string> protectValue(std::u16string_view value, DataProtection& protection);

}  // namespace tessarin
