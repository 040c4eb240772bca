#include "app/Autoplay.h"

#include "engine/core/SceneManager.h"
#include "game/civilians/CollectorManager.h"
#include "game/core/KeySave.h"
#include "game/defenders/SoldierManager.h"

namespace {

int SoldierKills() {
    const SoldierManager* manager = SoldierManager::Instance();
    return manager ? manager->Kills() : 0;
}

size_t AliveCollectors() {
    const CollectorManager* manager = CollectorManager::Instance();
    return manager ? manager->AliveCollectors().size() : 0;
}

}  // namespace

void Autoplay::Follow() {
    Game* game = Game::Instance();
    if (!game || game == _game.Get())
        return;
    PrintEndedRaid();
    _game = game;
    _banked = {};
    _frames = 0;
    _collectorsAtStart = AliveCollectors();
    _result.clear();
    _gunner.Reset();
    _tapper.Reset();
    // The handlers die with the Game's events when its scene goes.
    game->OnStartGame.Subscribe([this] { Game_OnStartGame(); });
    game->OnWinGame.Subscribe([this] { Ended("won"); });
    game->OnLoseGame.Subscribe([this] { Ended("lost"); });
}

void Autoplay::Game_OnStartGame() {
    _collectorsAtStart = AliveCollectors();
}

void Autoplay::Ended(const char* result) {
    _result = result;
}

void Autoplay::BeforeFrame(float frameSeconds) {
    Follow();
    const Game* game = _game.Get();
    // Feeding _finger here would overwrite the pointer state that the camp has set.
    if (CampAutoplay::InCamp() && !Done())
        return;  // the camp's own hands fed the pointer after the last frame
    if (Done()) {
        _finger.down = false;  // the last raid is over: hands off the screen
        _hero.Lift();
    } else if (game && game->GameState() == Game::State::game) {
        // A tutorial hint that stops the raid is tapped away before aiming goes on.
        if (_tapper.Update(_finger, frameSeconds))
            _hero.Lift();
        else if (_hero.Update())
            _finger.down = false;  // both hands are on the hero's sticks
        else
            _gunner.Update(_finger, frameSeconds);
    } else {
        _hero.Lift();
        // With no button to tap, the tapper leaves the finger as it was, so a touch left over from
        // aiming is lifted here.
        if (!_tapper.Update(_finger, frameSeconds))
            _finger.down = false;
    }
    _finger.Feed();
}

void Autoplay::AfterFrame() {
    ++_frames;
    if (!Done())
        _camp.AfterFrame();
    if (const Game* game = _game.Get())
        _banked = {game->LevelMoney(), game->LevelGears()};
    else
        PrintEndedRaid();  // its scene has gone: nothing more lands in the wallet for it
    if (_camp.TookOff() && !_campTookOff)
        Print(_camp.Report());
    _campTookOff = _camp.TookOff();
    if (_result.empty())
        return;
    ++_ended;
    _endedRaid = RaidLine();
    _result.clear();
}

void Autoplay::Finish() {
    PrintEndedRaid();
}

void Autoplay::PrintEndedRaid() {
    if (!_endedRaid)
        return;
    Print(_endedRaid->head + " money=" + std::to_string(_banked.money) +
          " gears=" + std::to_string(_banked.gears) + _endedRaid->tail);
    _endedRaid.reset();
}

void Autoplay::Print(const std::string& line) const {
    if (!_lines)
        return;
    std::fprintf(_lines, "%s\n", line.c_str());
    std::fflush(_lines);
}

Autoplay::EndedRaid Autoplay::RaidLine() const {
    return {"raid=" + std::to_string(_ended) + " scene=" + engine::SceneManager::ActiveSceneName() +
                " result=" + _result + " frames=" + std::to_string(_frames) + " collectors=" +
                std::to_string(AliveCollectors()) + "/" + std::to_string(_collectorsAtStart),
            " soldierKills=" + std::to_string(SoldierKills()) +
                " level=" + std::to_string(KeySave::GetInt(KeySave::level))};
}
