#pragma once
#include "core/property_dialog_logic.h"

namespace tessarin {

class App;

// "确定" of the property dialog: applies the fields, shows the refusal box when there is one and
// runs the switch handlers. True when the dialog may hide.
bool confirmPropertyDialog(App& app, PropertyFields& fields);

// Captions of the menu items that show option values (after reading the settings or "确定").
void refreshSettingCaptions(App& app);

}  // namespace tessarin
