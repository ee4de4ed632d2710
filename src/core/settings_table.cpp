/*
 * Applies a value read for a settings row to the Options field the row points at, after checking
 * it against the row's SettingCheck. Switches accept any number, integers must fit in int and pass
 * the check, and texts are checked by their length. takeStart copies whichever field the row sets
 * from a start Options.
 */
#include "core/settings_table.h"

#include <utility>

namespace tessarin {

namespace {

bool accepted(const SettingValue& value, long long v) {
    switch (value.check) {
    case SettingCheck::None: return true;
    case SettingCheck::Range:
    case SettingCheck::QuietRange: return value.range.contains(v);
    case SettingCheck::Colour: return isScreenColour(v);
    }
    return false;
}

}  // namespace

bool takeNumber(const SettingValue& value, long long number, Options& options) {
    const OptionField& f = value.field;
    if (f.flag) {
        options.*f.flag = number != 0;
        return true;
    }
    // A value such as 4294967295 would wrap when narrowed, so it is refused before the check.
    if (!f.number || number < INT_MIN || number > INT_MAX || !accepted(value, number)) return false;
    options.*f.number = static_cast<int>(number);
    return true;
}

bool takeText(const SettingValue& value, std::u16string text, Options& options) {
    const OptionField& f = value.field;
    if (!f.text || !accepted(value, static_cast<long long>(text.size()))) return false;
    options.*f.text = std::move(text);
    return true;
}

void takeStart(const SettingValue& value, Options& options, const Options& start) {
    const OptionField& f = value.field;
    if (f.number) options.*f.number = start.*f.number;
    if (f.flag) options.*f.flag = start.*f.flag;
    if (f.text) options.*f.text = start.*f.text;
}

}  // namespace tessarin
