#pragma once
// Component types by the name content files use. Concrete components register themselves
// through ENGINE_COMPONENT.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    // Returns true so it can initialise a static flag. A second type of the same name is a
    // programming error and keeps the first.
    static bool Add(std::string_view name, Factory factory);
    // Null when no component of that name exists.
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
};

}  // namespace engine
