#pragma once

namespace tessarin {

class App;

// Each feature adds its commands, menu items and hooks to the composition root.
void registerListCommands(App& app);

}  // namespace tessarin
