#pragma once
// Frame time. Scaled values stop while the time scale is 0 or the game is paused; unscaled
// values never do. All values are seconds. The runtime advances them once per frame.
//
// The pause is the player's own (a pause menu): it stops scaled time like a time scale of 0
// without touching the scale, so whatever else set a scale (the window losing focus, a tutorial
// holding the game) gets it back unchanged once the pause ends.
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
    static bool Paused() { return State().paused; }
    static void SetPaused(bool paused) { State().paused = paused; }
    // The scale scaled time runs at this frame: 0 while paused, the time scale otherwise.
    static float EffectiveScale() { return State().paused ? 0 : State().timeScale; }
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
        bool paused = false;
        float fixedDeltaTime = 0.02f;
        long frameCount = 0;
        bool inFixedStep = false;
    };
    static Values& State();
};

}  // namespace engine
