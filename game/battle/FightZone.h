#pragma once
// FightZone: one fight of a raid. Its enemies are the Enemy components placed below its object
// in the scene; its collectors are the collectors alive when it activates. It follows their
// deaths: won when its last enemy dies while it runs, lost when its last collector dies. A zone
// that activates with no enemy left is won on its next frame.
//
// The zone's number is the first run of digits in its object's name ("Fight Zone 12" is 12); on
// its first frame the zone registers with FightZoneManager.
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class Collector;
class Enemy;

class FightZone : public engine::Behaviour {
    ENGINE_COMPONENT(FightZone)
public:
    // The number in the object's name, read anew each time; none without digits or when the
    // digits do not fit an int.
    std::optional<int> Id() const;
    bool Active() const { return _active; }
    bool WinFight() const { return _winFight; }

    std::vector<Enemy*> AliveEnemies() const;
    std::vector<Collector*> AliveCivilians() const;
    void AddEnemy(Enemy& enemy);
    void AddCivil(Collector& civil);
    void OnEnemyDie(Enemy& enemy);
    void OnCivilDie(Collector& civil);
    // Takes in the living collectors and starts the fight.
    void Activate();

    engine::Event<> OnActivate;
    engine::Event<> OnDeactivate;

protected:
    void Awake() override;
    void Start() override;

private:
    bool _active = false;
    bool _winFight = false;
    std::vector<engine::Ref<Enemy>> _enemies;
    std::vector<engine::Ref<Collector>> _civilians;

    void Update() override;
    void End(bool won);
};
