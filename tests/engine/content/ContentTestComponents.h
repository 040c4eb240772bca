/*
 * Each type hands its members to a FieldVisitor in Fields, paired with the key that content files
 * use for them, so a visitor can fill a component without knowing its class. ContentProbe also
 * nests Waypoint, whose own Fields adds a second level of keys. Awake copies some loaded values
 * into members that Fields leaves out, so a test can tell what was set before waking.
 */
#pragma once
// Components the content tests (and the scene loader fuzzer) write in their files: one with a
// field of every kind, and a marker that references can ask for by type.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace content_test {

enum class Mode { idle, patrol };

struct Waypoint {
    engine::Vec3 point{0};
    float wait = 0;
    engine::Ref<engine::GameObject> marker;
    // Messages join these keys to the outer field, as in "_home.wiat" for a misspelt key.
    void Fields(engine::FieldVisitor& v) {
        v("point", point);
        v("wait", wait);
        v("marker", marker);
    }
};

class ContentMarker : public engine::Component {
    ENGINE_COMPONENT(ContentMarker)
public:
    int _id = 0;
    void Fields(engine::FieldVisitor& v) override { v("_id", _id); }
};

class ContentProbe : public engine::Behaviour {
    ENGINE_COMPONENT(ContentProbe)
public:
    bool _flag = false;
    int _count = 0;
    float _speed = 0;
    std::string _label;
    engine::Vec2 _size{0};
    engine::Vec3 _offset{0};
    engine::Quat _turn = engine::math::Identity();
    engine::Color _tint;
    engine::Color _shade;
    Mode _mode = Mode::idle;
    engine::Ref<engine::GameObject> _target;
    // The type argument is a demand on the file: a path to an object without a ContentMarker is an
    // error.
    engine::Ref<ContentMarker> _marker;
    engine::Ref<engine::GameObject> _prefab;
    engine::Ref<ContentMarker> _prefabMarker;
    std::vector<int> _numbers;
    std::vector<bool> _switches;
    std::vector<engine::Ref<engine::GameObject>> _targets;
    std::vector<Waypoint> _route;
    Waypoint _home;

    // What Awake saw, to show that loading sets every field first.
    int awakeCount = 0;
    // Differs from the default _speed of 0, so an Awake that never ran can't look like one that
    // saw an unset field.
    float speedAtAwake = -1;
    engine::GameObject* targetAtAwake = nullptr;

    void Fields(engine::FieldVisitor& v) override {
        v("_flag", _flag);
        v("_count", _count);
        v("_speed", _speed);
        v("_label", _label);
        v("_size", _size);
        v("_offset", _offset);
        v("_turn", _turn);
        v("_tint", _tint);
        v("_shade", _shade);
        v("_mode", _mode);
        v("_target", _target);
        v("_marker", _marker);
        v("_prefab", _prefab);
        v("_prefabMarker", _prefabMarker);
        v("_numbers", _numbers);
        v("_switches", _switches);
        v("_targets", _targets);
        v("_route", _route);
        v("_home", _home);
    }

protected:
    void Awake() override {
        ++awakeCount;
        speedAtAwake = _speed;
        targetAtAwake = _target.Get();
    }
};

}  // namespace content_test
