#include "app/AutoGunner.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/civilians/Collector.h"
#include "game/core/GameBalance.h"
#include "game/enemies/Enemy.h"
#include "game/helicopter/Joystick.h"
#include "game/helicopter/Minigun.h"
#include "game/world/Barrier.h"

namespace {

// What a player knows of the gun: bullets fly about this fast, so walkers are led by as much.
constexpr float kBulletSpeed = 100;
// Aim at the chest, this far above the feet for a figure of scale 1.
constexpr float kChestHeight = 1;
// Pixels kept clear of the screen's edges, for the crosshair's goal and for the finger.
constexpr float kGoalInset = 8;
constexpr float kFingerInset = 60;
// Extra closeness an enemy at work on the column counts for, in world units.
constexpr float kStrikingBonus = 4;
constexpr float kWalkingBonus = 3;
constexpr float kBossBonus = 1;

engine::Vec2 ScreenSize() {
    return {static_cast<float>(engine::Screen::Width()),
            static_cast<float>(engine::Screen::Height())};
}

bool Inside(engine::Vec2 p, float inset) {
    const engine::Vec2 size = ScreenSize();
    return p.x >= inset && p.y >= inset && p.x <= size.x - inset && p.y <= size.y - inset;
}

// The point to put the crosshair on: an enemy's chest, a barrier's middle.
engine::Vec3 Mark(const engine::Component& target) {
    const engine::Transform& t = target.GetTransform();
    return t.Position() + engine::math::kUp * (kChestHeight * t.LossyScale().y);
}

// Where to aim to meet a walking enemy, seen from the gun.
engine::Vec3 LeadPoint(const engine::Component& target) {
    const engine::Vec3 mark = Mark(target);
    const auto* agent = target.GetComponent<engine::NavMeshAgent>();
    const Minigun* gun = Minigun::Instance();
    if (!agent || !agent->Enabled() || !gun)
        return mark;
    const float flight =
        engine::math::Distance(gun->GetTransform().Position(), mark) / kBulletSpeed;
    return mark + agent->Velocity() * flight;
}

// Where the living collectors stand, read once a frame for every candidate.
std::vector<engine::Vec3> ColumnPoints(const std::vector<Collector*>& collectors) {
    std::vector<engine::Vec3> points;
    points.reserve(collectors.size());
    for (const Collector* collector : collectors)
        points.push_back(collector->GetTransform().Position());
    return points;
}

float DistanceToColumn(const engine::Component& target, const std::vector<engine::Vec3>& column) {
    float nearest = std::numeric_limits<float>::max();
    const engine::Vec3 at = target.GetTransform().Position();
    for (const engine::Vec3& point : column)
        nearest = std::min(nearest, engine::math::Distance(point, at));
    return nearest;
}

// Lower is worse: how near the column an enemy is, nearer still when it walks or strikes.
float Danger(const Enemy& enemy, const std::vector<engine::Vec3>& column) {
    float danger = DistanceToColumn(enemy, column);
    if (enemy.CurrentState() == Enemy::State::attack && enemy.Moving())
        danger -= kStrikingBonus;
    else if (enemy.Moving())
        danger -= kWalkingBonus;
    if (enemy.Type() == Enemy::EnemyType::boss)
        danger -= kBossBonus;
    return danger;
}

// A point in the middle of the screen where a touch lands on the aiming surface.
bool GripPoint(const Joystick& stick, engine::Vec2& point) {
    const engine::Vec2 size = ScreenSize();
    const std::array<engine::Vec2, 4> tries = {
        engine::Vec2{0.5f, 0.45f}, {0.5f, 0.6f}, {0.35f, 0.4f}, {0.65f, 0.4f}};
    for (engine::Vec2 share : tries) {
        point = share * size;
        const engine::Graphic* control = engine::EventSystem::ControlAt(point);
        if (control && control->GetTransform().IsChildOf(stick.GetTransform()))
            return true;
    }
    return false;
}

}  // namespace

bool AutoGunner::Sees(const engine::Component& target) const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return false;
    const engine::Vec3 p = camera->WorldToScreenPoint(Mark(target));
    const float blindFrom = ScreenSize().y * (1 - _skill.blindTop);
    return p.z > 0 && Inside({p.x, p.y}, kGoalInset) && p.y <= blindFrom;
}

bool AutoGunner::Lifted(float frameSeconds) {
    if (_liftedFor > 0) {
        _liftedFor -= frameSeconds;
        return true;
    }
    if (_skill.liftsPerSecond <= 0)
        return false;
    std::uniform_real_distribution<float> draw(0, 1);
    if (draw(_chance) >= _skill.liftsPerSecond * frameSeconds)
        return false;
    _liftedFor = _skill.liftSeconds;
    return true;
}

// Where a less steady hand puts the crosshair instead of `goal`.
engine::Vec2 AutoGunner::Flaws(engine::Vec2 goal) const {
    constexpr float kTurn = 6.28318531f;
    const float t = _seconds * _skill.driftHz * kTurn;
    goal += _skill.driftPixels * engine::Vec2{std::sin(t), std::cos(t * 0.7f)};
    if (_sinceSwitch < _skill.overshootSeconds)
        goal += (goal - _sweepFrom) * _skill.overshoot;
    return goal;
}

void AutoGunner::Reset() {
    _liftedFor = 0;
    _sinceSwitch = 0;
    _target.Reset();
    _noticed.Reset();
    _noticedFor = 0;
    _cooling = false;
    _barriers.clear();
    _barriersFound = false;
}

void AutoGunner::Update(AutoFinger& finger, float frameSeconds) {
    _seconds += frameSeconds;
    _sinceSwitch += frameSeconds;
    ChooseTarget(frameSeconds);
    const engine::Component* target = _target.Get();
    if (!target || !WantsFire() || Lifted(frameSeconds)) {
        finger.down = false;
        return;
    }
    Aim(finger, frameSeconds, *target);
}

void AutoGunner::ChooseTarget(float frameSeconds) {
    const GameBalance* balance = GameBalance::Instance();
    if (!balance) {
        Reset();
        return;
    }
    const std::vector<engine::Vec3> column = ColumnPoints(balance->AliveCivilians());
    constexpr float kNone = std::numeric_limits<float>::max();
    engine::Component* best = nullptr;
    float bestDanger = kNone;
    float currentDanger = kNone;
    auto consider = [&](engine::Component& candidate, float danger) {
        if (&candidate == _target.Get())
            currentDanger = danger;
        if (danger < bestDanger) {
            bestDanger = danger;
            best = &candidate;
        }
    };
    // Only what is on screen counts, so its danger is worked out only then.
    for (Enemy* enemy : balance->AliveEnemies()) {
        if (Sees(*enemy))
            consider(*enemy, Danger(*enemy, column));
    }
    if (!_barriersFound) {
        _barriersFound = true;
        for (Barrier* barrier : engine::SceneManager::FindObjectsOfType<Barrier>())
            _barriers.emplace_back(barrier);
    }
    for (const auto& entry : _barriers) {
        auto* barrier = static_cast<Barrier*>(entry.Get());
        if (barrier && !barrier->IsBroken() && Sees(*barrier))
            consider(*barrier, DistanceToColumn(*barrier, column) + kBarrierPatience);
    }
    // A target that died, broke or left the screen is dropped at once: the player sees it go.
    if (currentDanger == kNone)
        _target.Reset();
    engine::Component* wanted = _target.Get();
    if (best && (!wanted || bestDanger < currentDanger - kSwitchMargin))
        wanted = best;
    if (wanted == _target.Get()) {
        _noticed.Reset();
        return;
    }
    if (_noticed.Get() != wanted) {
        _noticed = wanted;
        _noticedFor = 0;
    }
    _noticedFor += frameSeconds;
    if (_noticedFor >= _skill.reactionSeconds) {
        _target = wanted;
        _noticed.Reset();
        _sinceSwitch = 0;
        if (const Joystick* stick = Joystick::Active())
            _sweepFrom = stick->CrosshairScreenPoint();
    }
}

bool AutoGunner::WantsFire() {
    const Minigun* gun = Minigun::Instance();
    if (!gun || gun->Reloading())
        return false;
    if (gun->HeatingValue() >= kReleaseHeat)
        _cooling = true;
    else if (_cooling && gun->HeatingValue() <= kResumeHeat)
        _cooling = false;
    return !_cooling;
}

void AutoGunner::Aim(AutoFinger& finger, float frameSeconds, const engine::Component& target) {
    const Joystick* stick = Joystick::Active();
    const engine::Camera* camera = engine::Camera::Main();
    if (!stick || !camera) {
        finger.down = false;
        return;
    }
    if (!finger.down) {
        engine::Vec2 grip{0};
        finger.down = GripPoint(*stick, grip);
        finger.position = grip;
        return;
    }
    if (!stick->Held()) {
        finger.down = false;  // the touch went elsewhere: lift and try again
        return;
    }
    const engine::Vec3 goal = camera->WorldToScreenPoint(LeadPoint(target));
    const engine::Vec2 toGoal = Flaws({goal.x, goal.y}) - stick->CrosshairScreenPoint();
    engine::Vec2 step = toGoal / (1 + Joystick::kExtraTravel);
    const float reach = _skill.fingerSpeed * frameSeconds;
    if (glm::length(step) > reach)
        step *= reach / glm::length(step);
    const engine::Vec2 next = finger.position + step;
    if (!Inside(next, kFingerInset)) {
        finger.down = false;  // lift and grip again in the middle
        return;
    }
    finger.position = next;
}
