#pragma once
// The settings of a ParticleSystem, as content files write them (flat, on the component).
// Ranges are (min, max) pairs drawn uniformly per particle; write (v, v) for a fixed value.
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace engine {

// Where particles live once emitted: moving with the emitter (Local), left behind in the
// world (World), or moving with another transform (Custom; without one it acts as Local).
enum class ParticleSpace { Local = 0, World = 1, Custom = 2 };
// Sphere: from inside a ball, outwards. Cone: from a disc facing the emitter's +Z, spreading up
// to `shapeAngle` degrees from +Z at the disc's rim.
enum class ParticleShape { Sphere = 0, Cone = 1 };
// What happens when the system has stopped and its last particle has died.
enum class ParticleStopAction { None = 0, Destroy = 1 };

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;

    void Fields(FieldVisitor& v) {
        v("time", time);
        v("count", count);
    }
};

struct ParticleSettings {
    float duration = 5;  // seconds of one cycle
    bool looping = true;
    bool playOnAwake = true;  // plays whenever the object becomes active
    Vec2 startLifetime{5, 5};
    Vec2 startSpeed{5, 5};
    Vec2 startSize{1, 1};  // world units across
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};  // colour over life runs from startColor to this
    Vec2 sizeOverLife{1, 1};     // size factor at birth and at death
    float gravityModifier = 0;   // times 9.81 down
    ParticleSpace simulationSpace = ParticleSpace::Local;
    Ref<Transform> customSimulationSpace;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1;
    float shapeAngle = 25;    // degrees, cone only
    float rateOverTime = 10;  // particles per second while playing
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    ParticleStopAction stopAction = ParticleStopAction::None;

    void Fields(FieldVisitor& v) {
        v("_duration", duration);
        v("_looping", looping);
        v("_playOnAwake", playOnAwake);
        v("_startLifetime", startLifetime);
        v("_startSpeed", startSpeed);
        v("_startSize", startSize);
        v("_startColor", startColor);
        v("_endColor", endColor);
        v("_sizeOverLife", sizeOverLife);
        v("_gravityModifier", gravityModifier);
        v("_simulationSpace", simulationSpace);
        v("_customSimulationSpace", customSimulationSpace);
        v("_shape", shape);
        v("_shapeRadius", shapeRadius);
        v("_shapeAngle", shapeAngle);
        v("_rateOverTime", rateOverTime);
        v("_bursts", bursts);
        v("_maxParticles", maxParticles);
        v("_stopAction", stopAction);
    }
};

}  // namespace engine
