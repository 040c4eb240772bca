// Commits the saved progress at the end of every frame that changed it, after pending destroys
// and scene loads, so a frame's writes land together.
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"

namespace engine {

namespace {

class PrefsSystem final : public System {
public:
    int Order() const override { return std::numeric_limits<int>::max(); }
    void EndFrame() override { Prefs::CommitFrame(); }
};

const bool kRegistered =
    SystemRegistry::Add([] { return std::unique_ptr<System>(std::make_unique<PrefsSystem>()); });

}  // namespace

}  // namespace engine
