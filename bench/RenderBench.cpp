// One drawn frame of the raid view test scene (ground, road, blocks, a column of six figures,
// the raid camera rig, a world-space health bar and an overlay label and ring), in a window
// without vsync so the number is the frame's own cost:
//   BM_RaidViewFrame       the scene as it is;
//   BM_RaidViewCrowdFrame  plus 500 collector-sized figures (capsule body, sphere head) in view;
//                          /1 with their outlines as in the game, /0 without, which shows what
//                          the outline pass costs.
// The time covers the whole frame loop step and the buffer swap, which waits for the GPU;
// "cpu" is the CPU time of every thread of the process per frame (llvmpipe's rasteriser
// threads included), which a loaded machine moves less than the wall clock.
// It needs a display; on a machine without one run it under Xvfb (Mesa's llvmpipe draws on the
// CPU there, so expect much slower frames than on a GPU):
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/<dir>/RenderBench
//
// With RENDERBENCH_SHOTS=DIR each benchmark also saves its last frame as DIR/<name>.png, to
// compare what two builds draw.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/app/Window.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/RaidViewScene.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60;
constexpr int kWarmUpFrames = 10;  // shaders, meshes and glyphs reach the GPU
constexpr int kCrowdColumns = 20;
constexpr int kCrowdRows = 25;     // 500 figures
constexpr float kCrowdWidth = 9;   // world units across the camera's view
constexpr float kCrowdDepth = 18;  // and along it, from the column's tail onwards
constexpr float kCrowdNear = -4;
const Color kBodyColor{0.94f, 0.54f, 0.14f, 1};
const Color kHeadColor{0.96f, 0.84f, 0.69f, 1};

void AddFigure(const Vec3& position, bool outlined) {
    GameObject& figure = GameObject::Create("Figure");
    figure.GetTransform().SetPosition(position);
    auto part = [&](const char* shape, float y, const Vec3& size, const Color& color) {
        auto& r =
            GameObject::Create(shape, &figure.GetTransform()).AddComponent<engine::MeshRenderer>();
        r.SetShape(shape, size);
        r.GetTransform().SetLocalPosition(Vec3(0, y, 0));
        r.GetMaterial().SetColor(color);
        if (!outlined)
            r.GetMaterial().SetFloat(engine::Material::kOutlineWidth, 0);
    };
    part("capsule", 0.62f, Vec3(0.66f, 1.24f, 0.66f), kBodyColor);
    part("sphere", 1.48f, Vec3(0.5f), kHeadColor);
}

void AddCrowd(bool outlined) {
    for (int row = 0; row < kCrowdRows; ++row) {
        for (int col = 0; col < kCrowdColumns; ++col) {
            float x = -kCrowdWidth / 2 + kCrowdWidth * col / (kCrowdColumns - 1);
            float z = kCrowdNear + kCrowdDepth * row / (kCrowdRows - 1);
            AddFigure(Vec3(x, 0, z), outlined);
        }
    }
}

// Seconds of CPU time of all of the process's threads so far.
double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The frame as drawn, before the window presents it, when RENDERBENCH_SHOTS names a folder.
void SaveShot(const std::string& name) {
    const char* folder = std::getenv("RENDERBENCH_SHOTS");
    if (!folder || !*folder)
        return;
    std::string error = engine::Png::Write(std::filesystem::path(folder) / (name + ".png"),
                                           engine::RenderSystem::Screenshot());
    if (!error.empty())
        std::cerr << "RenderBench: " << error << "\n";
}

void RunFrames(benchmark::State& state, const std::string& name, bool crowd, bool outlined = true) {
    engine::Window window;
    engine::WindowSettings settings;
    settings.vsync = false;
    std::string error;
    if (!window.Open(settings, error)) {
        state.SkipWithError(("No window (run under xvfb-run -a): " + error).c_str());
        return;
    }
    engine::Prefs::Install(nullptr);
    {
        engine::Runtime runtime;
        if (!RaidViewScene::Load(runtime, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        if (crowd)
            AddCrowd(outlined);
        for (int i = 0; i < kWarmUpFrames; ++i) {
            runtime.Frame(kFrame);
            window.Present();
        }
        const double cpuStart = ProcessSeconds();
        for (auto _ : state) {
            runtime.Frame(kFrame);
            window.Present();
        }
        const double cpu = ProcessSeconds() - cpuStart;
        runtime.Frame(kFrame);
        SaveShot(name);
        window.Present();
        engine::RenderStats stats = engine::RenderSystem::LastFrameStats();
        state.counters["cpu"] = cpu * 1e3 / static_cast<double>(state.iterations());
        state.counters["drawCalls"] = stats.drawCalls;
        state.counters["instances"] = stats.instances;
        state.counters["triangles"] = stats.triangles;
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
        runtime.Shutdown();
    }
}

void BM_RaidViewFrame(benchmark::State& state) {
    RunFrames(state, "RaidViewFrame", false);
}
void BM_RaidViewCrowdFrame(benchmark::State& state) {
    const bool outlined = state.range(0) != 0;
    RunFrames(state, outlined ? "RaidViewCrowdFrame-outlined" : "RaidViewCrowdFrame", true,
              outlined);
}

BENCHMARK(BM_RaidViewFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RaidViewCrowdFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
