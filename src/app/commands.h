#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "app/command_ids.h"

namespace tessarin {

// One row per menu item, tool button or hidden routine: its caption, handler and the option it
// shows. Menus and the tool row are built from these rows; twins (a menu item, a tray item and a
// tool button showing one option) read the same option and run the same handler.
struct Command {
    std::u16string caption;
    std::function<void()> run;
    std::function<bool()> checked = {};   // empty: not a check item
    std::function<bool()> enabled = {};   // empty: always enabled
    bool radio = false;
    // The caption on a tool button, where it is shorter than the menu caption.
    std::u16string buttonCaption = {};
    // The tool tip of the command's tool button.
    std::u16string hint = {};

    const std::u16string& toolCaption() const { return buttonCaption.empty() ? caption : buttonCaption; }
    bool isChecked() const { return checked && checked(); }
    bool isEnabled() const { return !enabled || enabled(); }

    // Builders for the rows: action(caption, run).button(u"...").tip(u"...").
    Command&& button(std::u16string text) && {
        buttonCaption = std::move(text);
        return std::move(*this);
    }
    Command&& tip(std::u16string text) && {
        hint = std::move(text);
        return std::move(*this);
    }
    Command&& when(std::function<bool()> isEnabled) && {
        enabled = std::move(isEnabled);
        return std::move(*this);
    }
};

// A plain command, a check item showing a state, and a radio item of a group.
Command action(std::u16string caption, std::function<void()> run);
Command checkItem(std::u16string caption, std::function<void()> run, std::function<bool()> checked);
Command radioItem(std::u16string caption, std::function<void()> run, std::function<bool()> checked);

// The rows by command id. A command without a row is an error wherever a menu names it.
class CommandTable {
public:
    // Throws std::logic_error when the id has a row already.
    Command& add(CommandId id, Command command);
    const Command* find(CommandId id) const;
    Command* find(CommandId id);
    // Throws std::logic_error when the id has no row.
    const Command& at(CommandId id) const;
    // By the program's name, for automation and tests; null when there is no such row.
    Command* find(std::string_view name);
    // Runs a command; false when it has no row.
    bool run(CommandId id);
    // By the program's name, for automation and tests.
    bool run(std::string_view name);

private:
    std::array<std::optional<Command>, CommandCount> rows_;
};

}  // namespace tessarin
