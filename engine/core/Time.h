#pragma once
// Frame time. Scaled values stop while the time scale is 0; unscaled values never do.
// All values are seconds. The runtime advances them once per frame.
namespace engine {

class Time {
public:
    static float DeltaTime() { return State().deltaTime; }
    static float UnscaledDeltaTime() { return State().unscaledDeltaTime; }
    // Seconds of scaled time since the runtime started.
    static double Seconds() { return State().time; }
    static double UnscaledSeconds() { return State().unscaledTime; }
    static float TimeScale() { return State().timeScale; }
    // Negative values are taken as 0.
    static void SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
    static float FixedDeltaTime() { return State().fixedDeltaTime; }
    static void SetFixedDeltaTime(float step);
    static long FrameCount() { return State().frameCount; }
    // True while FixedUpdate and physics run: DeltaTime then reads the fixed step.
    static bool InFixedStep() { return State().inFixedStep; }

    struct Values {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        double time = 0;
        double unscaledTime = 0;
        float timeScale = 1;
        float fixedDeltaTime = 0.02f;
        long frameCount = 0;
        bool inFixedStep = false;
    };
    static Values& State();
};

}  // namespace engine
