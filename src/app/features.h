#pragma once

namespace tessarin {

class App;

// Each feature adds its commands, menu items and hooks to the App (called at the end of App::App).
void registerFileCommands(App& app);
void registerActivationCommands(App& app);
void registerSettingsCommands(App& app);
void registerListCommands(App& app);

}  // namespace tessarin
