#pragma once
// RecruiterInfo: what the squad window tells of one recruitable defender. It lives on a template
// of its own ("Prefabs/Recruiters/Cop"), which the cards name. The values are shown only; the
// soldiers of a raid take theirs from the soldier template, which must agree with them.
#include <string>

#include "engine/core/Behaviour.h"

class RecruiterInfo : public engine::Behaviour {
    ENGINE_COMPONENT(RecruiterInfo)
public:
    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_icon", _icon);
        v("_name", _name);
        v("_health", _health);
        v("_damage", _damage);
        v("_fireRate", _fireRate);
        v("_rounds", _rounds);
        v("_reloadTime", _reloadTime);
        v("_followDistance", _followDistance);
        v("_price", _price);
        v("_openFromLevel", _openFromLevel);
    }

    // A sprite name (see engine/ui/SpriteLibrary.h).
    const std::string& Icon() const { return _icon; }
    const std::string& Name() const { return _name; }
    float Health() const { return _health; }
    float Damage() const { return _damage; }
    // Shots per second.
    float FireRate() const { return _fireRate; }
    int Rounds() const { return _rounds; }
    float ReloadTime() const { return _reloadTime; }
    float FollowDistance() const { return _followDistance; }
    // Money.
    int Price() const { return _price; }
    // The first level, counted from 1, at which the card is open.
    int OpenFromLevel() const { return _openFromLevel; }

private:
    std::string _icon;
    std::string _name;
    float _health = 100;
    float _damage = 5;
    float _fireRate = 1;
    int _rounds = 5;
    float _reloadTime = 3;
    float _followDistance = 3;
    int _price = 0;
    int _openFromLevel = 5;
};
