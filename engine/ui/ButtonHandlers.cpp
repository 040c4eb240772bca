/*
 * Keeps the handlers in one map by name, which Add fills and Find reads.
 */
#include "engine/ui/ButtonHandlers.h"

#include <map>

namespace engine {

namespace {

std::map<std::string, ButtonHandlers::Handler, std::less<>>& Table() {
    // Built on first use, so static initialisers in any source file can register before main.
    static std::map<std::string, ButtonHandlers::Handler, std::less<>> table;
    return table;
}

}  // namespace

bool ButtonHandlers::Add(std::string name, Handler handler) {
    Table().emplace(std::move(name), std::move(handler));
    return true;
}

const ButtonHandlers::Handler* ButtonHandlers::Find(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

}  // namespace engine
