/*
 * Keeps the script commands in one table for the whole process, created on first use.
 */
#include "game/driver/DriverCommands.h"

#include <map>

namespace {
std::map<std::string, DriverCommands::Handler>& Table() {
    static std::map<std::string, DriverCommands::Handler> t;
    return t;
}
}  // namespace

// A name added twice keeps the later handler.
void DriverCommands::Add(const std::string& name, Handler handler) { Table()[name] = std::move(handler); }

// The pointer leads into the table and is valid until Clear.
const DriverCommands::Handler* DriverCommands::Find(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

void DriverCommands::Clear() { Table().clear(); }
