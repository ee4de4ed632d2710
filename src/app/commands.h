#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tessarin {

// One row per menu item, tool button or hotkey action: its name, caption, the option it shows and
// its handler. Menus are built from these rows; twins (a menu item, a tray item and a tool button
// showing one option) read the same option and run the same handler.
struct Command {
    std::string id;
    std::u16string caption;
    std::function<void()> run;
    std::function<bool()> checked;   // empty: not a check item
    std::function<bool()> enabled;   // empty: always enabled
    bool radio = false;
    std::u16string hint;
};

// A menu as a tree of command ids; dynamic parts (recent files, tray entries) are produced when
// the menu opens.
struct DynamicItem {
    std::u16string caption;
    std::function<void()> run;
    bool checked = false;
    bool separator = false;
};

struct MenuNode {
    enum class Kind { Command, Separator, Submenu, Dynamic };
    Kind kind = Kind::Separator;
    std::string id;                  // Command
    std::u16string caption;          // Submenu
    std::vector<MenuNode> children;  // Submenu
    std::function<std::vector<DynamicItem>()> items;  // Dynamic

    static MenuNode command(std::string id) { return {Kind::Command, std::move(id), {}, {}, {}}; }
    static MenuNode separator() { return {}; }
    static MenuNode submenu(std::u16string caption, std::vector<MenuNode> children) {
        return {Kind::Submenu, {}, std::move(caption), std::move(children), {}};
    }
    static MenuNode dynamic(std::function<std::vector<DynamicItem>()> items) {
        return {Kind::Dynamic, {}, {}, {}, std::move(items)};
    }
};

class CommandTable {
public:
    Command& add(Command command);
    const Command* find(const std::string& id) const;
    Command* find(const std::string& id);
    // Runs a command by name; false when there is none.
    bool run(const std::string& id);
    const std::vector<Command>& all() const { return commands_; }
    int indexOf(const std::string& id) const;

private:
    std::vector<Command> commands_;
};

}  // namespace tessarin
