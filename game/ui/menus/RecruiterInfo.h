#pragma once
// RecruiterInfo: what the squad window tells of one recruitable defender. It lives on a template
// of its own ("Prefabs/Recruiters/Cop"), which the cards name. Its fighting values are read from
// the soldier template it names, the one the raid's soldiers are made from, so the card cannot
// tell another story than the raid.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/defenders/Soldier.h"

class RecruiterInfo : public engine::Behaviour {
    ENGINE_COMPONENT(RecruiterInfo)
public:
    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_icon", _icon);
        v("_name", _name);
        v("_soldier", _soldier);
        v("_price", _price);
        v("_openFromLevel", _openFromLevel);
    }

    // A sprite name (see engine/ui/SpriteLibrary.h).
    const std::string& Icon() const { return _icon; }
    const std::string& Name() const { return _name; }
    // The soldier template the card stands for, or null when none is set.
    const Soldier* SoldierTemplate() const { return _soldier.Get(); }
    // The values below are 0 without a soldier template (and the weapon's without its weapon).
    float Health() const;
    float Damage() const;
    // Shots per second.
    float FireRate() const;
    int Rounds() const;
    float ReloadTime() const;
    float FollowDistance() const;
    // Money.
    int Price() const { return _price; }
    // The first level, counted from 1, at which the card is open.
    int OpenFromLevel() const { return _openFromLevel; }

private:
    std::string _icon;
    std::string _name;
    engine::Ref<Soldier> _soldier;
    int _price = 0;
    int _openFromLevel = 5;

    const Weapon* SoldierWeapon() const;
};
