// Feeds arbitrary bytes to the scene loader as a scene file. Whatever the bytes, loading must end
// with the scene filled or with one message, never with a crash, a leak or undefined behaviour.
// Templates resolve against the content tests' files, whose components this target registers too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/content/ContentRoot.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "tests/engine/content/ContentTestComponents.h"

namespace {

engine::Runtime& FuzzRuntime() {
    // One runtime for the whole run, so templates load once as in the game. It is never
    // destroyed: at exit it would outlive the object registry, a static made after it.
    static engine::Runtime* runtime = new engine::Runtime();
    return *runtime;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::SetContentRoot(std::string(ROTORGUARD_SOURCE_DIR) + "/tests/engine/content/data");
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    FuzzRuntime();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzRuntime();
    engine::Scene scene("fuzz", 0);
    std::string error;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!engine::SceneLoader::LoadText(text, "Scenes/fuzz", scene, error) && error.empty()) {
        __builtin_trap();  // a failure must always say why
    }
    return 0;
}
