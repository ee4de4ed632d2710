#pragma once

namespace tessarin {

class App;

// Each feature adds its commands, menu items and hooks to the App (called at the end of App::App).
void registerFileCommands(App& app);
void registerActivationCommands(App& app);
void registerSettingsCommands(App& app);
void registerListCommands(App& app);
// Each feature adds its commands to the command table and its items to the menus.
void registerPasteCommands(App& app);

// Start-up: the saved switches that need the keyboard hooks start them, as switching them on does.
void applyPasteOptionsAtStart(App& app);

}  // namespace tessarin
