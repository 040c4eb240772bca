/*
 * Keeps one table from component name to factory behind static functions; Add fills it, and Create
 * looks a name up and runs its factory.
 */
#include "engine/core/ComponentRegistry.h"

#include <algorithm>
#include <map>

#include "engine/core/Component.h"

namespace engine {

namespace {
// Built on first use, so static initialisers in other files can call Add in whatever order they
// run.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    return factories;
}
}  // namespace

bool ComponentRegistry::Add(std::string_view name, Factory factory) {
    Factories().emplace(std::string(name), std::move(factory));
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) {
    return Factories().contains(name);
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, factory] : Factories())
        names.push_back(name);
    return names;
}

}  // namespace engine
