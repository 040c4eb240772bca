/*
 * Emits, moves and retires particles on the CPU. Simulate first ages the particles already alive,
 * then, while playing, advances the cycle clock, which emits the continuous rate and the bursts
 * whose time was crossed. Both go through Emit, which applies the maxParticles cap, into EmitOne.
 * Positions and velocities are stored in simulation space, so drawing needs SimulationToWorld,
 * while colour and size are worked out from a particle's age on demand. OnEnable and OnDisable
 * keep the shared live list in step with the active systems.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;

float Draw(const Vec2& range) {
    return Random::Range(range.x, range.y);
}

// A start point and unit direction in the emitter's own frame.
struct ShapeSample {
    Vec3 position;
    Vec3 direction;
};

ShapeSample SampleSphere(float radius) {
    Vec3 p = Random::InsideUnitSphere();
    // Too close to the centre a point has no usable direction to normalise, so a random one is
    // drawn instead.
    Vec3 direction = math::Magnitude(p) > 1e-3f ? math::Normalized(p) : Random::OnUnitSphere();
    return {p * radius, direction};
}

ShapeSample SampleCone(float radius, float angleDegrees) {
    // Uniform over the disc; the spread grows with the distance from the axis, as if every
    // particle came from the cone's apex behind the disc.
    float r = std::sqrt(Random::Value());
    float around = Random::Range(0.0f, 6.28318530718f);
    // The square root evens out the density: a draw of 0.25 gives r = 0.5, and half the radius
    // encloses a quarter of the area. With an angle of 25 that particle tilts 12.5 degrees. A zero
    // radius puts every start at one point, and the tilt then takes its own draw.
    float tilt = glm::radians(angleDegrees) * (radius > 0 ? r : std::sqrt(Random::Value()));
    Vec3 direction{std::sin(tilt) * std::cos(around), std::sin(tilt) * std::sin(around),
                   std::cos(tilt)};
    return {Vec3(std::cos(around), std::sin(around), 0) * (r * radius), direction};
}

}  // namespace

LiveList<ParticleSystem>& ParticleSystem::LiveSystems() {
    static LiveList<ParticleSystem> list;
    return list;
}

void ParticleSystem::OnEnable() {
    LiveSystems().Add(*this);
    if (_settings.playOnAwake)
        Play();
}

void ParticleSystem::OnDisable() {
    LiveSystems().Remove(*this);
    _playing = false;
    // A stop left pending would find the list empty at the first Simulate after re-enabling and
    // could destroy the object, unless playOnAwake had restarted it.
    _stopPending = false;
    Clear();
}

void ParticleSystem::Play() {
    if (_playing)
        return;
    _playing = true;
    _stopPending = false;
    _time = 0;
    _rateCarry = 0;
}

// Only a playing system can become stop-pending, so one that was never played and emits by hand
// does not trigger the stop action.
void ParticleSystem::Stop() {
    if (!_playing)
        return;
    _playing = false;
    _stopPending = true;
}

void ParticleSystem::Clear() {
    _particles.clear();
}

Transform* ParticleSystem::CustomSimulationSpace() const {
    return _settings.simulationSpace == ParticleSpace::Custom
               ? _settings.customSimulationSpace.Get()
               : nullptr;
}

const Transform& ParticleSystem::SpaceTransform() const {
    Transform* custom = CustomSimulationSpace();
    return custom ? *custom : GetTransform();
}

Mat4 ParticleSystem::SimulationToWorld() const {
    if (_settings.simulationSpace == ParticleSpace::World)
        return Mat4(1.0f);
    return SpaceTransform().LocalToWorld();
}

Vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return Vec3(SimulationToWorld() * Vec4(particle.position, 1.0f));
}

Color ParticleSystem::CurrentColor(const Particle& particle) const {
    // The floor on lifetime avoids dividing by zero for particles drawn with a lifetime of 0.
    float t = math::Clamp01(particle.age / std::max(particle.lifetime, math::kEpsilon));
    const Color &a = _settings.startColor, &b = _settings.endColor;
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

float ParticleSystem::CurrentSize(const Particle& particle) const {
    float t = math::Clamp01(particle.age / std::max(particle.lifetime, math::kEpsilon));
    const Vec2& k = _settings.sizeOverLife;
    // Size 2 with factors (1, 0) at a quarter of the lifetime gives 2 * (1 - 0.25) = 1.5.
    return particle.size * (k.x + (k.y - k.x) * t);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    // Room is clamped at 0 because maxParticles can be lowered below the number alive. With 995
    // alive of 1000, a request for 10 adds 5 and the rest are dropped, not postponed.
    int room = std::max(0, _settings.maxParticles - ParticleCount());
    for (int i = 0; i < std::min(count, room); ++i)
        EmitOne(params);
}

void ParticleSystem::EmitOne(const EmitParams& params) {
    ShapeSample s = _settings.shape == ParticleShape::Sphere
                        ? SampleSphere(_settings.shapeRadius)
                        : SampleCone(_settings.shapeRadius, _settings.shapeAngle);
    const Transform& emitter = GetTransform();
    // The start goes through world space first, so particles leave from the emitter even when they
    // live in another transform's space.
    Vec3 worldPosition = emitter.TransformPoint(s.position);
    Vec3 worldVelocity = emitter.TransformDirection(s.direction) * Draw(_settings.startSpeed);
    Particle p;
    switch (_settings.simulationSpace) {
        case ParticleSpace::World:
            p.position = worldPosition;
            p.velocity = worldVelocity;
            break;
        case ParticleSpace::Local:
        case ParticleSpace::Custom: {
            const Transform& space = SpaceTransform();
            p.position = space.InverseTransformPoint(worldPosition);
            p.velocity = space.InverseTransformDirection(worldVelocity);
            break;
        }
    }
    // The override is already in simulation space, so it is applied after the conversion; the
    // velocity still comes from the shape.
    if (params.position)
        p.position = *params.position;
    p.lifetime = std::max(Draw(_settings.startLifetime), 0.0f);
    p.size = std::max(Draw(_settings.startSize), 0.0f);
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float delta) {
    // At zero delta nothing moves or emits, but a pending stop action is still checked. Ageing
    // comes before emission, so new particles start at age 0 and are not moved in the step that
    // creates them.
    if (delta > 0) {
        Age(delta);
        if (_playing)
            Advance(delta);
    }
    if (_stopPending && _particles.empty() && _settings.stopAction == ParticleStopAction::Destroy) {
        _stopPending = false;
        Destroy(GetGameObject());
    }
}

void ParticleSystem::Age(float delta) {
    Vec3 gravity{0, -kGravity * _settings.gravityModifier, 0};
    // Gravity points down in the world, so for the other spaces it is turned into the frame the
    // velocities are stored in.
    if (_settings.simulationSpace != ParticleSpace::World) {
        gravity = SpaceTransform().InverseTransformDirection(gravity);
    }
    for (Particle& p : _particles) {
        p.age += delta;
        p.velocity += gravity * delta;
        p.position += p.velocity * delta;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Advance(float delta) {
    float from = _time;
    float duration = std::max(_settings.duration, math::kEpsilon);
    _time += delta;
    // The carry keeps fractions of a particle between frames: at 10 per second, a step of 0.25
    // gives 2.5, emits 2 and keeps 0.5, and the next such step emits 3. Without it, short frames
    // would emit nothing.
    _rateCarry += std::max(_settings.rateOverTime, 0.0f) * delta;
    int due = static_cast<int>(_rateCarry);
    _rateCarry -= static_cast<float>(due);
    Emit(due);
    if (_time < duration) {
        FireBursts(from, _time, false);
        return;
    }
    // The closing stretch includes its end, so a burst at exactly `duration` fires. With duration
    // 5, going from 4.9 by 0.3 covers 4.9 to 5 here, then wraps to 0.2 and covers 0 up to 0.2
    // below.
    FireBursts(from, duration, true);
    if (!_settings.looping) {
        _time = duration;
        Stop();
        return;
    }
    // A new cycle: its bursts fire again. A frame longer than a cycle runs one cycle only.
    _time = std::fmod(_time - duration, duration);
    FireBursts(0, _time, false);
}

void ParticleSystem::FireBursts(float from, float to, bool includeEnd) {
    for (const ParticleBurst& burst : _settings.bursts) {
        // The end is normally excluded because the next frame starts there, which keeps a burst on
        // the boundary from firing twice. Bursts timed before 0 or after the duration never fire.
        bool inside = burst.time >= from && (burst.time < to || (includeEnd && burst.time <= to));
        if (inside)
            Emit(burst.count);
    }
}

}  // namespace engine
