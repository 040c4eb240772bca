#include "game/hero/CameraFollow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/civilians/Collector.h"
#include "game/core/GameBalance.h"
#include "game/hero/Player.h"

namespace {

// Framed points stay at least this far in front of the camera.
constexpr float kMinDepth = 1;

// A point seen from the camera's base spot along one axis across the view: how far across and
// how deep along the view.
struct Seen {
    float across;
    float depth;
};

// The camera frames a point at `across` and depth `depth` (both after the camera's move) when
// across / (depth x tanHalf) lies in lo..hi. So moved `back` along the view, it may shift across
// from `across - hi x tanHalf x depth` to `across - lo x tanHalf x depth`: these ranges only
// widen as it moves back, and overlap for every point from the least `back` returned here.
float LeastPullBack(const std::vector<Seen>& points, float lo, float hi, float tanHalf) {
    float back = 0;
    for (const Seen& p : points) {
        back = std::max(back, kMinDepth - p.depth);
        for (const Seen& q : points) {
            // p's lowest shift must not pass q's highest.
            const float need =
                (p.across - q.across + lo * tanHalf * q.depth - hi * tanHalf * p.depth) /
                ((hi - lo) * tanHalf);
            back = std::max(back, need);
        }
    }
    return back;
}

// The shift across nearest to none that frames every point from `back` (the middle of the
// ranges when they do not all overlap, as at the farthest pull back).
float LeastShift(const std::vector<Seen>& points, float lo, float hi, float tanHalf, float back) {
    float low = -INFINITY;
    float high = INFINITY;
    for (const Seen& p : points) {
        const float depth = p.depth + back;
        low = std::max(low, p.across - hi * tanHalf * depth);
        high = std::min(high, p.across - lo * tanHalf * depth);
    }
    return low <= high ? std::clamp(0.0f, low, high) : (low + high) / 2;
}

std::vector<Seen> Along(const std::vector<engine::Vec3>& offsets, engine::Vec3 axis,
                        engine::Vec3 forward) {
    std::vector<Seen> seen;
    seen.reserve(offsets.size());
    for (const engine::Vec3& q : offsets)
        seen.push_back({glm::dot(q, axis), glm::dot(q, forward)});
    return seen;
}

}  // namespace

void CameraFollow::Start() {
    const Player* player = Player::Instance();
    if (!player) {
        engine::Log::Error("CameraFollow '" + Name() + "' finds no hero to follow; it stays put");
        return;
    }
    engine::Transform& transform = GetTransform();
    _offset = -transform.Forward() * _offsetDistance;
    transform.SetPosition(player->Position() + _offset);
    _placed = true;
}

void CameraFollow::FixedUpdate() {
    const Player* player = Player::Instance();
    if (!_placed || !player)
        return;
    engine::Transform& transform = GetTransform();
    const engine::Vec3 position = transform.Position();
    const float fraction = std::min(_lerp * engine::Time::FixedDeltaTime(), 1.0f);
    transform.SetPosition(position + (Goal(player->Position()) - position) * fraction);
}

std::vector<engine::Vec3> CameraFollow::FramedPoints(engine::Vec3 hero) const {
    std::vector<engine::Vec3> feet{hero};
    if (const GameBalance* balance = GameBalance::Instance()) {
        for (const Collector* collector : balance->AliveCivilians())
            feet.push_back(collector->GetTransform().Position());
    }
    std::vector<engine::Vec3> points;
    for (const engine::Vec3& foot : feet) {
        points.push_back(foot);
        points.push_back(foot + engine::math::kUp * kFigureHeight);
    }
    return points;
}

engine::Vec3 CameraFollow::Goal(engine::Vec3 hero) const {
    const engine::Vec3 base = hero + _offset;
    const auto* camera = GetComponent<engine::Camera>();
    if (!camera)
        return base;
    const engine::Transform& transform = GetTransform();
    const engine::Vec3 right = transform.Right();
    const engine::Vec3 up = transform.Up();
    const engine::Vec3 forward = transform.Forward();
    std::vector<engine::Vec3> offsets = FramedPoints(hero);
    for (engine::Vec3& point : offsets)
        point -= base;

    const float tanUp = std::tan(glm::radians(camera->FieldOfView()) / 2);
    const float tanAcross = tanUp * camera->Aspect();
    const engine::Vec2 lo = _frameMin * 2.0f - 1.0f;
    const engine::Vec2 hi = _frameMax * 2.0f - 1.0f;
    const std::vector<Seen> acrossX = Along(offsets, right, forward);
    const std::vector<Seen> acrossY = Along(offsets, up, forward);
    const float back = std::min(std::max(LeastPullBack(acrossX, lo.x, hi.x, tanAcross),
                                         LeastPullBack(acrossY, lo.y, hi.y, tanUp)),
                                _maxPullBack);
    return base - forward * back + right * LeastShift(acrossX, lo.x, hi.x, tanAcross, back) +
           up * LeastShift(acrossY, lo.y, hi.y, tanUp, back);
}
