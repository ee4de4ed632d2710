#pragma once
// Numbers of spreadsheet cells as the sheet shows them: the cell's number format (built-in id or
// format code) applied to the stored value.
//
// Covered: General (as a standard-width column shows it: at most 11 characters, scientific
// beyond), digit placeholders 0 # ? with decimals, thousands separators, percent, scientific
// (E+ E-), literal text ("..", \x, _x, currency signs), sections for positive;negative;zero;text,
// colours and locale tags (skipped), dates and times (y m d h s, AM/PM, A/P, 上午/下午, [h] [m]
// [s], fractions of seconds) in the 1900 and 1904 date systems, and the built-in formats as a
// Chinese-language system shows them. Left out: conditional sections ([>100]), fractions
// ("# ?/?", shown as General), the fill character "*" (ignored), text formats applied to
// numbers.
#include <string>
#include <string_view>

namespace tessarin {

// The format code of a built-in number format id (empty for unknown ids, which show as General).
std::string_view builtinNumberFormat(int id);

std::u16string formatCellNumber(double value, std::string_view formatCode, bool date1904);

// The General format alone.
std::string formatGeneral(double value);

}  // namespace tessarin
