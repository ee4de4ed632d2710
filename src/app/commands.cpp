#include "app/commands.h"

#include <stdexcept>

namespace tessarin {

Command& CommandTable::add(Command command) {
    if (find(command.id)) throw std::logic_error("duplicate command " + command.id);
    commands_.push_back(std::move(command));
    return commands_.back();
}

int CommandTable::indexOf(const std::string& id) const {
    for (std::size_t i = 0; i < commands_.size(); ++i)
        if (commands_[i].id == id) return static_cast<int>(i);
    return -1;
}

const Command* CommandTable::find(const std::string& id) const {
    const int i = indexOf(id);
    return i < 0 ? nullptr : &commands_[static_cast<std::size_t>(i)];
}

Command* CommandTable::find(const std::string& id) {
    const int i = indexOf(id);
    return i < 0 ? nullptr : &commands_[static_cast<std::size_t>(i)];
}

bool CommandTable::run(const std::string& id) {
    Command* c = find(id);
    if (!c || !c->run) return false;
    c->run();
    return true;
}

}  // namespace tessarin
