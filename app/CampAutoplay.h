#pragma once
// CampAutoplay: plays a camp visit on the player's behalf, through the same touches a player
// makes: a finger held on the floating stick walks the character, a tap on the helicopter's play
// button takes off. It spends what the wallet affords on the zones open to it (bases first, then
// recruits, workers and upgrades), collects the dump's gears, carries fuel cans from the station
// to the helicopter and takes off once the tank is full. Beyond the bases it buys one of each kind
// in turn (soldier, collector, worker, upgrade), saving up for the kind it bought fewest times;
// money and gears each keep their own turn.
//
//   CampAutoplay camp;
//   for (;;) { runtime.Frame(dt); camp.AfterFrame(); }
//   camp.Report();   // "camp: soldiers 0->1 collectors 0->1 workers 0->0 helicopter 0->1 ..."
//
// It reads the scene to decide but changes nothing itself: every purchase goes through the
// zones, so the game saves each step as it would for a person.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class CampPlayerController;
class UnlockZone;

class CampAutoplay {
public:
    // Seconds of game time after which a visit stops shopping and only fuels and takes off.
    static constexpr float kShoppingSeconds = 90;

    // Whether the active scene is a camp (it holds the camp character).
    static bool InCamp();

    // Feeds the pointer for the next frame. Call after every frame: outside the camp it does
    // nothing but lift a finger it left down; a new camp scene starts a new visit.
    void AfterFrame();

    // What the last visit bought, one line: saved counts before and after.
    std::string Report() const;
    bool TookOff() const { return _tookOff; }

    // What a zone sells.
    enum class Kind { Base, Soldier, Collector, Worker, Upgrade };
    static constexpr Kind kKinds[] = {Kind::Base, Kind::Soldier, Kind::Collector, Kind::Worker,
                                      Kind::Upgrade};

private:
    enum class Goal { None, Pay, StepOut, FetchFuel, DeliverFuel, CollectGears, TakeOff };

    struct Counts {
        int soldiers = 0, collectors = 0, workers = 0, helicopter = 0, bases = 0, money = 0,
            gears = 0;
    };

    engine::Ref<CampPlayerController> _player;
    Counts _before;
    Counts _after;
    // Per kind, what the visits before this one bought.
    std::array<int, std::size(kKinds)> _boughtEarlier{};
    bool _tookOff = false;
    double _visitStart = 0;

    Goal _goal = Goal::None;
    engine::Ref<UnlockZone> _zone;
    engine::Vec3 _target{0};
    std::vector<engine::Vec3> _route;
    double _goalStart = 0;
    double _arrivedAt = -1;
    float _bestDistance = 0;
    double _bestAt = 0;
    bool _fingerDown = false;
    bool _tapping = false;
    double _lastTap = 0;

    static Counts Snapshot();
    void StartVisit(CampPlayerController& player);
    void Decide(CampPlayerController& player);
    static int Count(const Counts& counts, Kind kind);
    int Bought(Kind kind) const;
    UnlockZone* NextPurchase() const;
    bool PlanPurchase(CampPlayerController& player);
    void Begin(Goal goal, engine::Vec3 target, const CampPlayerController& player);
    bool GoalDone(CampPlayerController& player);
    bool Walk(CampPlayerController& player);
    void Steer(engine::Vec3 direction);
    void Release();
    void TapPlayButton();
    bool Stuck(float distance);
};
