#pragma once
// Each feature registers its commands and menu items with the App at the end of its construction.

namespace tessarin {

class App;

void registerSettingsCommands(App& app);

}  // namespace tessarin
