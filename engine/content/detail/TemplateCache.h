#pragma once
// Engine-private: the templates one Runtime has loaded, by content path. Each is loaded once,
// into Runtime::TemplateScene(), and kept until the runtime ends.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {

class TemplateCache final : public System {
public:
    // The cache of Runtime::Current().
    static TemplateCache& Current();

    // The root of template `path` ("Prefabs/Gear"), loading it on first use. Null with one
    // message on failure; a failed load keeps nothing, so the next call tries again.
    GameObject* Get(std::string_view path, std::string& error);

private:
    std::map<std::string, Ref<GameObject>, std::less<>> _loaded;
    // Templates being loaded, innermost last: a template may not contain itself.
    std::vector<std::string> _loading;

    GameObject* LoadNew(std::string_view path, std::string& error);
};

}  // namespace engine
