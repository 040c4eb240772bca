#pragma once
// Autoplay: a player that plays raids by itself through the same pointer a person uses. On the
// raid screens it taps the buttons that move on (start, claim, retry); in a raid it aims and
// fires on the aiming surface (AutoGunner), or, in a hero level, walks and spins the hero with
// two fingers on the twin sticks (AutoHero); in the camp between raids CampAutoplay shops, fuels
// and takes off. It plays raid after raid in the scene order and prints one line per raid as it
// ends, and one per camp visit as it takes off:
//
//   raid=1 scene=level_01 result=won frames=1390 collectors=5/5 money=11 gears=0 soldierKills=4
//
// `frames` counts the frames since the raid's scene loaded; `collectors` is alive at the end
// over alive at the start; `soldierKills` the enemies the soldiers shot dead. `money` and
// `gears` are what the raid banked, coins and gears that land after its result included, so
// the line goes out once the raid's scene has gone (or at Finish). It follows the
// tutorial's hints: it taps their rings and closes the window a walkthrough opened. Once its last
// raid has ended it leaves the screen alone.
#include <cstdio>
#include <optional>
#include <string>

#include "app/AutoFinger.h"
#include "app/AutoGunner.h"
#include "app/AutoHero.h"
#include "app/AutoTapper.h"
#include "app/CampAutoplay.h"
#include "engine/core/Ref.h"
#include "game/core/Game.h"

class Autoplay {
public:
    // Raid lines go to `lines`; none when it is null.
    explicit Autoplay(int raids, std::FILE* lines = stdout) : _raids(raids), _lines(lines) {}

    // Decides the finger for the coming frame and hands it to the pointer input.
    void BeforeFrame(float frameSeconds);
    // Counts the frame; prints the line of a raid whose scene has gone.
    void AfterFrame();
    // The run stops: prints the line of a raid still on screen.
    void Finish();
    // As many raids as asked for have ended.
    bool Done() const { return _ended >= _raids; }
    int RaidsEnded() const { return _ended; }

private:
    int _raids;
    std::FILE* _lines;
    int _ended = 0;
    AutoFinger _finger;
    AutoTapper _tapper;
    AutoGunner _gunner;
    CampAutoplay _camp;
    bool _campTookOff = false;
    AutoHero _hero;

    engine::Ref<Game> _game;
    long _frames = 0;
    size_t _collectorsAtStart = 0;
    std::string _result;  // set when the raid followed has ended, until its line is made

    // The line of a raid that has ended, all but what it banked, until it is printed.
    struct EndedRaid {
        std::string head;
        std::string tail;
    };
    struct Banked {
        int money = 0;
        int gears = 0;
    };
    std::optional<EndedRaid> _endedRaid;
    Banked _banked;  // by the raid followed, as of the last frame its scene was there

    void Follow();
    void Game_OnStartGame();
    void Ended(const char* result);
    void Print(const std::string& line) const;
    void PrintEndedRaid();
    EndedRaid RaidLine() const;
};
