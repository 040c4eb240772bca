/*
 * Plays a camp visit frame by frame as a state machine over one current goal. AfterFrame refreshes
 * the counts, asks GoalDone whether the goal is over, lets Decide pick another, then has Walk or
 * TapPlayButton turn it into pointer input. Begin resets the route and timers that Walk, Stuck and
 * GoalDone share. StartVisit has to run first for a new player object, because the purchase turns
 * are measured against its snapshot.
 */
#include "app/CampAutoplay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/camp/Backpack.h"
#include "game/camp/CampCollectorBase.h"
#include "game/camp/CampDumpBase.h"
#include "game/camp/CampFuelBase.h"
#include "game/camp/CampHelicopter.h"
#include "game/camp/CampPlayerController.h"
#include "game/camp/CampSoldierBase.h"
#include "game/camp/UnlockZone.h"
#include "game/core/Currency.h"
#include "game/core/KeySave.h"

namespace {

constexpr float kWaypointRadius = 0.5f;
constexpr float kArriveRadius = 0.3f;
constexpr float kColumnHalfWidth = 0.8f;  // the open lane along x = 0 joins every station
constexpr float kStickReach = 70;         // pixels the finger moves from where it went down
constexpr float kStuckSeconds = 2;
constexpr float kStepOutDistance = 2.8f;
constexpr float kZoneClearance = 2.2f;
constexpr float kPayPatience = 0.6f;  // seconds standing in a zone that does not take anything
constexpr float kFetchPatience = 8;
constexpr float kDeliverPatience = 4;
constexpr float kCollectPatience = 5;
constexpr float kTapRetrySeconds = 1;

template <class T>
T* Find() {
    return engine::SceneManager::FindObjectOfType<T>();
}

engine::Vec2 StickPress() {
    return {engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.2f};
}

float FlatDistance(engine::Vec3 a, engine::Vec3 b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

int Wallet(const UnlockZone& zone) {
    return zone.GetCurrencyType() == CurrencyType::Gears ? Currency::Gears() : Currency::Money();
}

bool Open(const UnlockZone* zone) {
    // The null test comes first, so callers may pass the empty entries of ZonesByPriority. A left
    // price of 0 counts as closed, since nothing remains to be paid.
    return zone && zone->GetGameObject().ActiveInHierarchy() && !zone->IsLockedByTutorial() &&
           zone->LeftPrice() > 0;
}

bool Affordable(const UnlockZone& zone) {
    return Wallet(zone) >= zone.LeftPrice();
}

// Every zone with what it sells, bases first, then in the order a visit spends on them.
std::vector<std::pair<UnlockZone*, CampAutoplay::Kind>> ZonesByPriority() {
    using Kind = CampAutoplay::Kind;
    auto* soldiers = Find<CampSoldierBase>();
    auto* collectors = Find<CampCollectorBase>();
    auto* dump = Find<CampDumpBase>();
    auto* helicopter = Find<CampHelicopter>();
    // The order matters twice to NextPurchase: it returns the first base it can pay, and a tie in
    // purchases goes to the kind listed earlier. A building the scene lacks leaves a null entry,
    // which users of the list must test.
    return {{soldiers ? soldiers->GetUnlockZone() : nullptr, Kind::Base},
            {collectors ? collectors->GetUnlockZone() : nullptr, Kind::Base},
            {dump ? dump->GetUnlockZone() : nullptr, Kind::Base},
            {soldiers ? soldiers->BuySoldierZone() : nullptr, Kind::Soldier},
            {collectors ? collectors->BuyCollectorZone() : nullptr, Kind::Collector},
            {dump ? dump->BuyWorkerZone() : nullptr, Kind::Worker},
            {helicopter ? helicopter->UpgradeZone() : nullptr, Kind::Upgrade}};
}

// A point beside `zone` clear of every open zone, to step out to before paying it again.
engine::Vec3 StepOutPoint(engine::Vec3 centre) {
    const auto zones = ZonesByPriority();
    for (engine::Vec3 side : {engine::Vec3(0, 0, 1), engine::Vec3(0, 0, -1), engine::Vec3(1, 0, 0),
                              engine::Vec3(-1, 0, 0)}) {
        const engine::Vec3 point = centre + side * kStepOutDistance;
        // The zone just paid may be in this list too; it passes because the point lies 2.8 from
        // its centre and only 2.2 is asked for. Active zones count even when locked, so the test
        // is wider than Open.
        const bool clear = std::none_of(zones.begin(), zones.end(), [&](const auto& entry) {
            const UnlockZone* z = entry.first;
            return z && z->GetGameObject().ActiveInHierarchy() &&
                   FlatDistance(z->GetTransform().Position(), point) < kZoneClearance;
        });
        if (clear)
            return point;
    }
    return centre + engine::Vec3(0, 0, kStepOutDistance);
}

bool BaseUnlocked(const std::string& key) {
    // The default of -1 keeps a key that was never saved apart from a price paid down to 0, which
    // alone means unlocked.
    return engine::Prefs::GetInt(key, -1) == 0;
}

}  // namespace

bool CampAutoplay::InCamp() {
    return Find<CampPlayerController>() != nullptr;
}

CampAutoplay::Counts CampAutoplay::Snapshot() {
    Counts c;
    c.soldiers = KeySave::GetInt(KeySave::aliveSoldiers);
    c.collectors = KeySave::GetInt(KeySave::aliveCollectors);
    c.workers = KeySave::GetInt(KeySave::dumpWorkers);
    c.helicopter = KeySave::GetInt(KeySave::helicopterLevel);
    c.bases = BaseUnlocked(KeySave::campSoldierBaseUnlockLeftPrice) +
              BaseUnlocked(KeySave::campCollectorBaseUnlockLeftPrice) +
              BaseUnlocked(KeySave::campDumpUnlockLeftPrice);
    c.money = Currency::Money();
    c.gears = Currency::Gears();
    return c;
}

std::string CampAutoplay::Report() const {
    auto pair = [](const char* name, int before, int after) {
        return std::string(name) + "=" + std::to_string(before) + "->" + std::to_string(after);
    };
    return "camp: " + pair("soldiers", _before.soldiers, _after.soldiers) + " " +
           pair("collectors", _before.collectors, _after.collectors) + " " +
           pair("workers", _before.workers, _after.workers) + " " +
           pair("helicopter", _before.helicopter, _after.helicopter) + " " +
           pair("bases", _before.bases, _after.bases) + " " +
           pair("money", _before.money, _after.money) + " " +
           pair("gears", _before.gears, _after.gears) + " took_off=" + (_tookOff ? "yes" : "no");
}

void CampAutoplay::StartVisit(CampPlayerController& player) {
    // What the visit before bought; the counts may have risen in the raids between.
    for (Kind kind : kKinds)
        _boughtEarlier[static_cast<size_t>(kind)] += Count(_after, kind) - Count(_before, kind);
    _player = player;
    _before = _after = Snapshot();
    _tookOff = false;
    _visitStart = engine::Time::Seconds();
    _goal = Goal::None;
    _fingerDown = false;
    _tapping = false;
    engine::Input::SetPointer(StickPress(), false);
}

void CampAutoplay::AfterFrame() {
    CampPlayerController* player = Find<CampPlayerController>();
    if (!player) {
        // The camp is over: lift any finger it left down.
        if (_fingerDown || _tapping)
            engine::Input::SetPointer(engine::Input::PointerPosition(), false);
        _fingerDown = _tapping = false;
        return;
    }
    // A reloaded camp holds another player object, so a changed pointer marks a new visit; the
    // empty reference at the start does the same for the first.
    if (_player.Get() != player)
        StartVisit(*player);
    _after = Snapshot();
    const CampHelicopter* helicopter = Find<CampHelicopter>();
    if (helicopter && helicopter->IsTakingOff()) {
        _tookOff = true;
        Release();
        return;
    }
    // A finished goal is cleared and replaced within the same frame. GoalDone may also swap Pay
    // for StepOut itself, and then Decide is skipped.
    if (_goal != Goal::None && GoalDone(*player))
        _goal = Goal::None;
    if (_goal == Goal::None)
        Decide(*player);
    if (_goal == Goal::TakeOff) {
        TapPlayButton();
        return;
    }
    // Only the first arrival is timed, so being nudged off the spot and walking back does not
    // restart the patience limits in GoalDone.
    if (_goal != Goal::None && Walk(*player) && _arrivedAt < 0)
        _arrivedAt = engine::Time::Seconds();
}

void CampAutoplay::Begin(Goal goal, engine::Vec3 target, const CampPlayerController& player) {
    _goal = goal;
    _target = target;
    _goalStart = engine::Time::Seconds();
    _arrivedAt = -1;
    _bestDistance = 1e9f;
    _bestAt = _goalStart;
    // Along the open lane at x = 0 unless already there: no building stands on it.
    const engine::Vec3 from = player.GetTransform().Position();
    // Walking from (5, 2) to (-4, 10) in x and z gives (0, 2), (0, 10) and then the target. An end
    // within 0.8 of the lane needs no corner, and a trip of 2.8 or less goes straight. The target
    // is added in every case, so Walk can rely on a route that is not empty.
    _route.clear();
    if (std::abs(from.x) > kColumnHalfWidth && FlatDistance(from, target) > kStepOutDistance)
        _route.emplace_back(0, 0, from.z);
    if (std::abs(target.x) > kColumnHalfWidth && FlatDistance(from, target) > kStepOutDistance)
        _route.emplace_back(0, 0, target.z);
    _route.push_back(target);
}

int CampAutoplay::Count(const Counts& counts, Kind kind) {
    switch (kind) {
        case Kind::Soldier:
            return counts.soldiers;
        case Kind::Collector:
            return counts.collectors;
        case Kind::Worker:
            return counts.workers;
        case Kind::Upgrade:
            return counts.helicopter;
        case Kind::Base:
            return counts.bases;
    }
    return 0;
}

int CampAutoplay::Bought(Kind kind) const {
    // Adds this visit's growth to the purchases of earlier visits, which leaves out changes in the
    // raids between. With 2 bought earlier and a count that rose from 4 to 5 in this visit, the
    // result is 3.
    return _boughtEarlier[static_cast<size_t>(kind)] + Count(_after, kind) - Count(_before, kind);
}

// Any base it can pay; then one of each kind in turn, saving up for the kind bought fewest
// times rather than spending on another. Each currency keeps its own turn, so saving money for
// a soldier never holds back an upgrade paid in gears.
UnlockZone* CampAutoplay::NextPurchase() const {
    std::array<UnlockZone*, 2> next{};
    std::array<int, 2> fewest{};
    for (auto [zone, kind] : ZonesByPriority()) {
        if (!Open(zone))
            continue;
        // A base that is still too dear is passed over without taking a slot, so it does not hold
        // back the other purchases.
        if (kind == Kind::Base) {
            if (Affordable(*zone))
                return zone;
            continue;
        }
        const size_t currency = zone->GetCurrencyType() == CurrencyType::Gears;
        // Strictly fewer, so the earlier kind keeps the slot on a tie. With 1 soldier and 0
        // collectors bought, both priced in money, the collector takes the money slot even if only
        // the soldier can be paid, and money then waits.
        if (!next[currency] || Bought(kind) < fewest[currency]) {
            next[currency] = zone;
            fewest[currency] = Bought(kind);
        }
    }
    for (UnlockZone* zone : next) {
        if (zone && Affordable(*zone))
            return zone;
    }
    return nullptr;
}

bool CampAutoplay::PlanPurchase(CampPlayerController& player) {
    UnlockZone* zone = NextPurchase();
    if (!zone)
        return false;
    _zone = *zone;
    Begin(Goal::Pay, zone->GetTransform().Position(), player);
    return true;
}

void CampAutoplay::Decide(CampPlayerController& player) {
    const bool shopping = engine::Time::Seconds() - _visitStart < kShoppingSeconds;
    if (shopping && PlanPurchase(player))
        return;
    const CampDumpBase* dump = Find<CampDumpBase>();
    const CollectableStorage* gears = dump ? dump->Storage() : nullptr;
    if (shopping && dump && dump->IsUnlocked() && gears && gears->Count() > 0) {
        Begin(Goal::CollectGears, gears->GetTransform().Position(), player);
        return;
    }
    const CampHelicopter* helicopter = Find<CampHelicopter>();
    const CampFuelBase* fuel = Find<CampFuelBase>();
    const Backpack* backpack = player.GetComponentInChildren<Backpack>();
    if (!helicopter || !fuel || !backpack || !helicopter->Tank())
        return;
    const int needed = helicopter->TargetFuelCount() - helicopter->FuelCount();
    if (needed <= 0) {
        _goal = Goal::TakeOff;
        _tapping = false;
        // Backdates the last tap, so the first press need not wait out the retry pause.
        _lastTap = -kTapRetrySeconds;
        return;
    }
    // A load is big enough when it covers the need or fills the backpack: needing 10 with room for
    // 4, it goes at 4 and comes back for more; needing 2, it goes at 2.
    if (backpack->Count() >= std::min(needed, backpack->MaxCount()))
        Begin(Goal::DeliverFuel, helicopter->Tank()->GetTransform().Position(), player);
    else
        Begin(Goal::FetchFuel, fuel->StoragePosition(), player);
}

bool CampAutoplay::GoalDone(CampPlayerController& player) {
    const double now = engine::Time::Seconds();
    // Seconds since arrival, or -1 while still walking, so the tests for standing >= 0 below ask
    // whether the character has arrived.
    const double standing = _arrivedAt < 0 ? -1 : now - _arrivedAt;
    const CampHelicopter* helicopter = Find<CampHelicopter>();
    const Backpack* backpack = player.GetComponentInChildren<Backpack>();
    switch (_goal) {
        case Goal::Pay: {
            // Paid (the zone hides, or is re-armed and takes nothing until stepped out of and
            // into again), or the wallet ran dry.
            const UnlockZone* zone = _zone.Get();
            const bool gone = !zone || !zone->GetGameObject().ActiveInHierarchy();
            // A zone can vanish before arrival, so that is tested without a wait. The 0.6 s gives
            // payment time to begin before an idle zone is taken as done.
            if (gone || (standing > kPayPatience && !zone->IsPaying()))
                Begin(Goal::StepOut, StepOutPoint(_target), player);
            // False although payment may be over: Begin has already set StepOut, and true would
            // make AfterFrame clear it.
            return false;
        }
        case Goal::StepOut:
            return standing >= 0;
        case Goal::FetchFuel: {
            const int needed =
                helicopter ? helicopter->TargetFuelCount() - helicopter->FuelCount() : 0;
            return standing >= 0 && backpack &&
                   (backpack->Count() >= needed || backpack->IsFull() || standing > kFetchPatience);
        }
        case Goal::DeliverFuel:
            return standing >= 0 && backpack &&
                   (backpack->Count() == 0 || standing > kDeliverPatience);
        case Goal::CollectGears: {
            const CampDumpBase* dump = Find<CampDumpBase>();
            const CollectableStorage* gears = dump ? dump->Storage() : nullptr;
            return standing >= 0 && (!gears || gears->Count() == 0 || standing > kCollectPatience);
        }
        // Taking off has no end here: the goal stays, with repeated taps, until the helicopter
        // leaves or a new visit starts.
        case Goal::TakeOff:
        case Goal::None:
            return false;
    }
    return false;
}

bool CampAutoplay::Walk(CampPlayerController& player) {
    const engine::Vec3 position = player.GetTransform().Position();
    // Corners are dropped within 0.5, but the last point stays, so front() below is valid. Only
    // the target itself has to be reached to within 0.3.
    while (_route.size() > 1 && FlatDistance(position, _route.front()) < kWaypointRadius)
        _route.erase(_route.begin());
    const engine::Vec3 next = _route.front();
    const float distance = FlatDistance(position, next);
    if (_route.size() == 1 && distance < kArriveRadius) {
        Release();
        return true;
    }
    if (Stuck(distance)) {
        Release();
        // Giving up clears the goal, so the next frame decides again from wherever the character
        // is now.
        _goal = Goal::None;
        return false;
    }
    Steer(next - position);
    return false;
}

bool CampAutoplay::Stuck(float distance) {
    const double now = engine::Time::Seconds();
    // A gain must exceed 0.1 to count: with a best of 5.0, 4.95 changes nothing and 4.85 restarts
    // the 2 seconds. Jitter on the spot therefore does not pass as progress.
    if (distance < _bestDistance - 0.1f) {
        _bestDistance = distance;
        _bestAt = now;
        return false;
    }
    return now - _bestAt > kStuckSeconds;
}

void CampAutoplay::Steer(engine::Vec3 direction) {
    const engine::Vec2 flat(direction.x, direction.z);
    const float length = glm::length(flat);
    if (!_fingerDown) {
        // The finger goes down first; the stick's base appears under it.
        engine::Input::SetPointer(StickPress(), true);
        _fingerDown = true;
        return;
    }
    // The stick is pushed to its full reach whatever the distance: a direction of (3, 4) has
    // length 5 and gives an offset of (42, 56) pixels. Zero length is caught first, as dividing by
    // it would give NaN.
    const engine::Vec2 offset = length > 0 ? flat / length * kStickReach : engine::Vec2(0);
    engine::Input::SetPointer(StickPress() + offset, true);
}

// Lifts where the pointer already is, so letting go adds no movement. The flag covers only the
// stick, so a press by TapPlayButton is left alone.
void CampAutoplay::Release() {
    if (!_fingerDown)
        return;
    engine::Input::SetPointer(engine::Input::PointerPosition(), false);
    _fingerDown = false;
}

// Spreads a tap over several frames: lift the stick finger, press, lift, then wait 1 s before
// another try. Each early return leaves the next step to a later frame.
void CampAutoplay::TapPlayButton() {
    if (_fingerDown) {
        Release();
        return;
    }
    if (_tapping) {
        engine::Input::SetPointer(engine::Input::PointerPosition(), false);
        _tapping = false;
        _lastTap = engine::Time::Seconds();
        return;
    }
    if (engine::Time::Seconds() - _lastTap < kTapRetrySeconds)
        return;
    engine::Button* play = nullptr;
    for (engine::Button* button : engine::SceneManager::FindObjectsOfType<engine::Button>()) {
        if (button->GetComponentInParent<CampHelicopter>())
            play = button;
    }
    const engine::Camera* camera = engine::Camera::Main();
    const auto* rect = play ? play->GetComponent<engine::RectTransform>() : nullptr;
    if (!camera || !rect)
        return;
    engine::Vec3 centre{0};
    // Four corners at a quarter each average to the middle of the button, still in world space
    // until the camera projects it.
    for (const engine::Vec3& corner : rect->WorldCorners())
        centre += corner / 4.0f;
    const engine::Vec3 screen = camera->WorldToScreenPoint(centre);
    engine::Input::SetPointer({screen.x, screen.y}, true);
    _tapping = true;
}
