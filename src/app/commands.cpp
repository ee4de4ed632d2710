/*
 * Keeps the command rows by id and maps ids to their names and back. The X-macro list from
 * command_ids.h is expanded a second time into Names, so the string at index i is the name of enum
 * value i, and CommandCount bounds both. action, checkItem and radioItem build rows in layers,
 * each starting from the one before. CommandTable holds at most one row per id in a fixed array,
 * and lookups by name go through commandByName first, then by id.
 */
#include "app/commands.h"

#include <stdexcept>
#include <string>

namespace tessarin {

namespace {

// Expanded in the same order as the enum, so Names[static_cast<size_t>(id)] is that id's own name.
constexpr std::string_view Names[] = {
#define TESSARIN_COMMAND_NAME(name) #name,
    TESSARIN_COMMANDS(TESSARIN_COMMAND_NAME)
#undef TESSARIN_COMMAND_NAME
};

std::size_t indexOf(CommandId id) { return static_cast<std::size_t>(id); }

}  // namespace

std::string_view commandName(CommandId id) {
    // An id cast from a number past the list gets "?" instead of an index outside Names.
    return indexOf(id) < CommandCount ? Names[indexOf(id)] : std::string_view("?");
}

std::optional<CommandId> commandByName(std::string_view name) {
    // A linear scan over all names. An unknown or empty name yields nullopt.
    for (std::size_t i = 0; i < CommandCount; ++i)
        if (Names[i] == name) return static_cast<CommandId>(i);
    return std::nullopt;
}

Command action(std::u16string caption, std::function<void()> run) {
    Command c;
    c.caption = std::move(caption);
    c.run = std::move(run);
    return c;
}

Command checkItem(std::u16string caption, std::function<void()> run, std::function<bool()> checked) {
    Command c = action(std::move(caption), std::move(run));
    c.checked = std::move(checked);
    return c;
}

Command radioItem(std::u16string caption, std::function<void()> run, std::function<bool()> checked) {
    Command c = checkItem(std::move(caption), std::move(run), std::move(checked));
    c.radio = true;
    return c;
}

Command& CommandTable::add(CommandId id, Command command) {
    // rows_.at throws std::out_of_range for an id outside the table. A second add for the same id
    // throws logic_error, so each id is registered exactly once.
    auto& row = rows_.at(indexOf(id));
    if (row) throw std::logic_error("duplicate command " + std::string(commandName(id)));
    row = std::move(command);
    return *row;
}

const Command* CommandTable::find(CommandId id) const {
    const auto& row = rows_.at(indexOf(id));
    return row ? &*row : nullptr;
}

Command* CommandTable::find(CommandId id) {
    auto& row = rows_.at(indexOf(id));
    return row ? &*row : nullptr;
}

Command* CommandTable::find(std::string_view name) {
    const auto id = commandByName(name);
    return id ? find(*id) : nullptr;
}

const Command& CommandTable::at(CommandId id) const {
    if (const Command* c = find(id)) return *c;
    throw std::logic_error("no command row for " + std::string(commandName(id)));
}

// Returns false both when the id has no row and when its row has an empty handler.
bool CommandTable::run(CommandId id) {
    Command* c = find(id);
    if (!c || !c->run) return false;
    c->run();
    return true;
}

bool CommandTable::run(std::string_view name) {
    const auto id = commandByName(name);
    // An unknown name returns false without running anything.
    return id && run(*id);
}

}  // namespace tessarin
