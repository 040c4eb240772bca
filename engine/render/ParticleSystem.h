#pragma once
// ParticleSystem: particles simulated on the CPU every frame in scaled time (headless too) and
// drawn as soft camera-facing quads.
//
//   auto& dust = go.AddComponent<engine::ParticleSystem>();
//   dust.Settings().looping = false;          // or set the fields in a content file
//   dust.Emit(1);                             // now, from the shape
//   dust.Emit({.position = point}, 1);        // at a point in simulation space
//   dust.Stop();                              // no new particles; the others live out
//
// Settings: see ParticleSettings.h. While playing the system emits `rateOverTime` per second
// and its bursts at their times in each cycle of `duration` seconds; a non-looping system stops
// by itself at the end of its first cycle. With the Destroy stop action the object is destroyed
// once the system has stopped (by Stop or by its duration) and its last particle has died.
// Deactivating the object clears the particles; playOnAwake plays again on activation.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LiveList.h"
#include "engine/render/ParticleSettings.h"

namespace engine {

struct Particle {
    Vec3 position{0};  // simulation space
    Vec3 velocity{0};  // simulation space, units per second
    float age = 0;
    float lifetime = 1;
    float size = 1;
};

struct EmitParams {
    // Replaces the shape's start position; in simulation space (world coordinates only for a
    // World-space system).
    std::optional<Vec3> position;
};

class ParticleSystem final : public Component {
    ENGINE_COMPONENT(ParticleSystem)
public:
    void Fields(FieldVisitor& v) override { _settings.Fields(v); }
    ParticleSettings& Settings() { return _settings; }
    const ParticleSettings& Settings() const { return _settings; }

    // Starts emitting from the beginning of a cycle; particles alive now stay. No effect while
    // already playing.
    void Play();
    // Stops emitting; the particles alive live out their lives.
    void Stop();
    // Removes every particle at once.
    void Clear();
    bool IsPlaying() const { return _playing; }
    // Playing, or particles left.
    bool IsAlive() const { return _playing || !_particles.empty(); }

    // Emits now, playing or not; nothing beyond maxParticles.
    void Emit(int count) { Emit(EmitParams{}, count); }
    void Emit(const EmitParams& params, int count);

    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // Seconds into the current cycle.
    float Time() const { return _time; }

    ParticleSpace SimulationSpace() const { return _settings.simulationSpace; }
    // The transform particles live in for the Custom space; null otherwise or when unset.
    Transform* CustomSimulationSpace() const;
    // The matrix from simulation space to world space.
    Mat4 SimulationToWorld() const;
    Vec3 WorldPosition(const Particle& particle) const;
    Color CurrentColor(const Particle& particle) const;
    float CurrentSize(const Particle& particle) const;

    // Advances by `delta` seconds; the render system calls it once per frame.
    void Simulate(float delta);

    static const std::vector<ParticleSystem*>& Live() { return LiveSystems().Items(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class LiveList<ParticleSystem>;

    ParticleSettings _settings;
    std::vector<Particle> _particles;
    bool _playing = false;
    bool _stopPending = false;  // stopped since the last Play, stop action not yet taken
    float _time = 0;
    float _rateCarry = 0;
    size_t _liveSlot = LiveList<ParticleSystem>::kNone;

    static LiveList<ParticleSystem>& LiveSystems();
    const Transform& SpaceTransform() const;
    void Age(float delta);
    void Advance(float delta);
    void FireBursts(float from, float to, bool includeEnd);
    void EmitOne(const EmitParams& params);
};

}  // namespace engine
