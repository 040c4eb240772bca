/*
 * Runs one fight: it ends as won when the zone's list of enemies is empty, and as lost when a
 * death empties its list of civilians. Awake gathers the enemies below the zone, Activate the
 * collectors alive at that moment, and their OnDie handlers shrink the lists. Deaths before
 * activation shorten the enemy list but decide nothing.
 */
#include "game/battle/FightZone.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/GameObject.h"
#include "game/battle/FightZoneManager.h"
#include "game/civilians/Collector.h"
#include "game/civilians/CollectorManager.h"
#include "game/enemies/Enemy.h"

namespace {

// The result holds plain pointers that do not follow later deaths, so use it at once and do not
// keep it.
template <class T>
std::vector<T*> LiveCopy(const std::vector<engine::Ref<T>>& list) {
    std::vector<T*> alive;
    for (const auto& entry : list) {
        if (T* item = entry.Get())
            alive.push_back(item);
    }
    return alive;
}

template <class T>
void RemoveFirst(std::vector<engine::Ref<T>>& list, T* item) {
    auto it = std::find_if(list.begin(), list.end(),
                           [item](const engine::Ref<T>& entry) { return entry == item; });
    if (it != list.end())
        list.erase(it);
}

}  // namespace

// Reads the first run of digits in the object's name: "Zone12b3" gives 12. A name without digits,
// or a number too large for int, gives nullopt.
std::optional<int> FightZone::Id() const {
    const std::string& name = GetGameObject().Name();
    // std::isdigit is undefined for negative values, which a plain char may have, hence the cast.
    auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    auto first = std::find_if(name.begin(), name.end(), isDigit);
    if (first == name.end())
        return std::nullopt;
    auto last = std::find_if_not(first, name.end(), isDigit);
    int id = 0;
    const char* begin = name.data() + (first - name.begin());
    const char* end = name.data() + (last - name.begin());
    auto [ptr, ec] = std::from_chars(begin, end, id);
    if (ec != std::errc{} || ptr != end)
        return std::nullopt;
    return id;
}

void FightZone::Awake() {
    for (Enemy* enemy : GetComponentsInChildren<Enemy>(true)) {
        AddEnemy(*enemy);
        // The handler captures Refs, not raw pointers, so it does nothing if the zone or the enemy
        // is gone when it runs.
        enemy->OnDie.Subscribe(
            [zone = engine::Ref<FightZone>(this), member = engine::Ref<Enemy>(enemy)] {
                if (FightZone* self = zone.Get(); self && member)
                    self->OnEnemyDie(*member.Get());
            });
    }
}

void FightZone::Start() {
    if (FightZoneManager* manager = FightZoneManager::Instance())
        manager->AddZone(*this);
}

std::vector<Enemy*> FightZone::AliveEnemies() const {
    return LiveCopy(_enemies);
}

std::vector<Collector*> FightZone::AliveCivilians() const {
    return LiveCopy(_civilians);
}

void FightZone::AddEnemy(Enemy& enemy) {
    _enemies.emplace_back(enemy);
}

void FightZone::AddCivil(Collector& civil) {
    _civilians.emplace_back(civil);
}

void FightZone::OnEnemyDie(Enemy& enemy) {
    RemoveFirst(_enemies, &enemy);
    if (_active && _enemies.empty())
        End(true);
}

void FightZone::OnCivilDie(Collector& civil) {
    RemoveFirst(_civilians, &civil);
    // Checked only on a death, so a zone activated with no civilians is not lost at once.
    if (_active && _civilians.empty())
        End(false);
}

void FightZone::Activate() {
    if (CollectorManager* collectors = CollectorManager::Instance()) {
        for (Collector* collector : collectors->AliveCollectors()) {
            AddCivil(*collector);
            collector->OnDie.Subscribe(
                [zone = engine::Ref<FightZone>(this), member = engine::Ref<Collector>(collector)] {
                    if (FightZone* self = zone.Get(); self && member)
                        self->OnCivilDie(*member.Get());
                });
        }
    }
    // Set before the event, so a death caused by one of its handlers can already end the fight.
    _active = true;
    OnActivate.Raise();
}

void FightZone::Update() {
    // Covers an empty list that no death reports, such as a zone activated with no enemies left:
    // it is won on the next update.
    if (_active && _enemies.empty())
        End(true);
}

void FightZone::End(bool won) {
    // The flag and the result are set before the event, so its handlers find the fight already
    // over.
    _active = false;
    _winFight = won;
    OnDeactivate.Raise();
}
