/*
 * Steps through the registered zones by index. The game's start event activates the first zone,
 * and the active zone's OnDeactivate leads to the next through Zone_OnDeactivate, until the index
 * passes the end and EndRaid schedules the result. _curZoneId is an index into the sorted list, so
 * zones must be registered before the start: a lower number added later would shift the entries
 * under it.
 */
#include "game/battle/FightZoneManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routine/Tweens.h"
#include "game/battle/FightZone.h"
#include "game/core/Game.h"

void FightZoneManager::Start() {
    if (Game* game = Game::Instance())
        game->OnStartGame.Subscribe(this, &FightZoneManager::Game_OnStartGame);
}

void FightZoneManager::AddZone(FightZone& fightZone) {
    if (!fightZone.Id()) {
        engine::Log::Error("Fight zone '" + fightZone.GetGameObject().Name() +
                           "' has no number in its name; it takes no part in the raid");
        return;
    }
    _fightZones.emplace_back(fightZone);
    std::stable_sort(_fightZones.begin(), _fightZones.end(),
                     [](const engine::Ref<FightZone>& a, const engine::Ref<FightZone>& b) {
                         const FightZone* za = a.Get();
                         const FightZone* zb = b.Get();
                         // A zone destroyed meanwhile goes last.
                         if (!za || !zb)
                             return za && !zb;
                         // Id() parses the object's name on every comparison, so a registered zone
                         // must keep a number in its name.
                         return *za->Id() < *zb->Id();
                     });
}

FightZone* FightZoneManager::Zone(int index) const {
    if (index < 0 || index >= TotalZones())
        return nullptr;
    return _fightZones[static_cast<size_t>(index)].Get();
}

void FightZoneManager::Game_OnStartGame() {
    if (_fightZones.empty()) {
        engine::Log::Error("No fight zone in the scene: the raid ends only by its collectors");
        return;
    }
    ActivateZone(_curZoneId);
}

void FightZoneManager::ActivateZone(int index) {
    FightZone* zone = Zone(index);
    if (!zone)
        return;
    zone->Activate();
    // Subscribing after Activate is early enough even for a zone without enemies, because such a
    // zone is won on its next frame.
    zone->OnDeactivate.Subscribe(this, &FightZoneManager::Zone_OnDeactivate);
    _isActiveZone = true;
    OnZoneActivate.Raise(*zone);
}

// Whichever zone raised it, the current one has ended.
void FightZoneManager::Zone_OnDeactivate() {
    FightZone* zone = Zone(_curZoneId);
    if (!zone)
        return;
    zone->OnDeactivate.Unsubscribe(this, &FightZoneManager::Zone_OnDeactivate);
    _isActiveZone = false;
    OnZoneDeactivate.Raise(*zone);
    // Moves on after the listeners have run, so CurZoneId() still gives them the ended fight. With
    // 3 zones, the last end takes it from 2 to 3, which leads to EndRaid.
    ++_curZoneId;
    // The column's last death ends the raid before its zone hears of it: no fight follows.
    if (const Game* game = Game::Instance(); game && game->GameState() == Game::State::end)
        return;
    if (_curZoneId < TotalZones()) {
        ActivateZone(_curZoneId);
        return;
    }
    EndRaid();
}

void FightZoneManager::EndRaid() {
    // Taken now and carried into the delayed call, so zones destroyed during the wait cannot
    // change the result.
    const bool won =
        std::any_of(_fightZones.begin(), _fightZones.end(),
                    [](const engine::Ref<FightZone>& zone) { return zone && zone->WinFight(); });
    // The raid of this scene, not whatever Game lives when the delay runs out.
    engine::Tweens::DelayedCall(
        kEndDelaySeconds,
        [raid = engine::Ref<Game>(Game::Instance()), won] {
            Game* game = raid.Get();
            if (!game)
                return;
            if (won)
                game->WinGame();
            else
                game->LoseGame();
        },
        true);
}
