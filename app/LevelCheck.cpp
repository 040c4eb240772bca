#include "app/LevelCheck.h"

#include "app/FieldRules.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <limits>
#include <map>
#include <optional>
#include <sstream>

#include "engine/content/Resources.h"
#include "engine/core/Math.h"
#include "engine/core/Quote.h"
#include "engine/nav/NavMesh.h"
#include "game/battle/FightZone.h"
#include "game/battle/FightZoneManager.h"
#include "game/civilians/CiviliansPath.h"
#include "game/civilians/Collector.h"
#include "game/civilians/PathPoint.h"
#include "game/core/Game.h"
#include "game/core/GameBalance.h"
#include "game/enemies/Enemy.h"
#include "game/world/Particles.h"

namespace {

// How far off the mesh a path point or the column's start may stand.
constexpr float kOnMeshDistance = 1;
// Distances below this are told in whole units; it is well inside the int range.
constexpr float kWholeUnitsUpTo = 1e9f;

template <class T>
struct Found {
    T* component;
    std::string path;
};

// The components of type T on the scene's active objects, in hierarchy order, with their object
// paths. Activity is read from the objects' own flags: the scene is not live.
template <class T>
std::vector<Found<T>> FindActive(const engine::Scene& scene) {
    std::vector<Found<T>> found;
    std::function<void(const engine::GameObject&, const std::string&)> walk =
        [&](const engine::GameObject& object, const std::string& path) {
            if (!object.ActiveSelf())
                return;
            for (T* component : object.GetComponents<T>())
                found.push_back({component, path});
            for (size_t i = 0; i < object.ChildCount(); ++i)
                walk(object.Child(i), path + "/" + object.Child(i).Name());
        };
    for (const auto& root : scene.Roots())
        walk(*root, root->Name());
    return found;
}

template <class T>
void CheckOne(const engine::Scene& scene, const std::string& file, ContentProblems& out) {
    const auto found = FindActive<T>(scene);
    if (found.size() == 1)
        return;
    const std::string count = std::to_string(found.size());
    if (found.empty()) {
        out.push_back({file, "", T::kTypeName, "", "a level needs one, on an active object"});
        return;
    }
    for (size_t i = 1; i < found.size(); ++i)
        out.push_back(
            {file, found[i].path, T::kTypeName, "", "a level needs one, this is one of " + count});
}

struct Waypoint {
    engine::Vec3 position;
    float radius;
    std::string path;
};

// The column's start, then the points it walks in order.
std::vector<Waypoint> Route(const engine::Scene& scene, const Found<CiviliansPath>& path,
                            const std::string& file, ContentProblems& out) {
    std::vector<Waypoint> route;
    const auto collectors = FindActive<Collector>(scene);
    if (collectors.empty()) {
        out.push_back(
            {file, "", Collector::kTypeName, "", "a level needs a collector to lead the column"});
    } else {
        const Found<Collector>& leader = collectors.front();
        route.push_back({leader.component->GetTransform().Position(), 0, leader.path});
    }
    for (const auto& point : FindActive<PathPoint>(scene)) {
        if (point.path.rfind(path.path + "/", 0) == 0 || point.path == path.path)
            route.push_back({point.component->Position(), point.component->Radius(), point.path});
    }
    if (route.size() < 2)
        out.push_back(
            {file, path.path, CiviliansPath::kTypeName, "", "has no active PathPoint below it"});
    return route;
}

bool OnMesh(const Waypoint& at, const std::string& file, ContentProblems& out) {
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(at.position, kOnMeshDistance, hit,
                                        engine::NavMesh::kAllAreas))
        return true;
    out.push_back({file, at.path, "", "", "stands off the navigation mesh"});
    return false;
}

// A complete walk from each waypoint to the next, ending within the next one's radius.
void CheckWalk(const std::vector<Waypoint>& route, const std::string& file, ContentProblems& out) {
    bool allOnMesh = true;
    for (const Waypoint& at : route)
        allOnMesh = OnMesh(at, file, out) && allOnMesh;
    if (!allOnMesh)
        return;
    for (size_t i = 1; i < route.size(); ++i) {
        engine::NavMeshPath walk;
        engine::NavMesh::CalculatePath(route[i - 1].position, route[i].position,
                                       engine::NavMesh::kAllAreas, walk);
        if (walk.status == engine::NavMeshPathStatus::Complete && !walk.corners.empty() &&
            engine::math::Distance(walk.corners.back(), route[i].position) <=
                std::max(route[i].radius, kOnMeshDistance))
            continue;
        out.push_back(
            {file, route[i].path, "", "",
             "the navigation mesh does not lead here from " + engine::Quote(route[i - 1].path)});
    }
}

// True when the scene's navigation mesh has been built; `route` gets the column's way.
bool CheckPath(const engine::Scene& scene, const std::string& file, std::vector<Waypoint>& route,
               ContentProblems& out) {
    const auto paths = FindActive<CiviliansPath>(scene);
    if (paths.size() != 1)
        return false;  // CheckOne has said so
    if (!engine::Resources::Load(CiviliansPath::kFinishCirclePath))
        out.push_back({file, paths.front().path, CiviliansPath::kTypeName, "",
                       "the finish template " + engine::Quote(CiviliansPath::kFinishCirclePath) +
                           " does not load"});
    route = Route(scene, paths.front(), file, out);
    if (route.size() < 2)
        return false;
    std::string error;
    if (!engine::NavMesh::Build(scene, error) || !engine::NavMesh::Exists()) {
        out.push_back({file, "", "NavMeshSource", "",
                       error.empty() ? "the level has no walkable ground" : error});
        return false;
    }
    CheckWalk(route, file, out);
    return true;
}

// At least one fight, each numbered by its name, and every enemy inside one: a zone's enemies are
// the ones below it.
// How near the column passes `at`, on the ground plane.
float DistanceToRoute(const std::vector<Waypoint>& route, engine::Vec3 at) {
    const engine::Vec2 p{at.x, at.z};
    float nearest = std::numeric_limits<float>::infinity();
    for (size_t i = 1; i < route.size(); ++i) {
        const engine::Vec2 a{route[i - 1].position.x, route[i - 1].position.z};
        const engine::Vec2 b{route[i].position.x, route[i].position.z};
        const engine::Vec2 ab = b - a;
        const float along = glm::dot(ab, ab) > 0 ? glm::dot(p - a, ab) / glm::dot(ab, ab) : 0;
        nearest = std::min(nearest, glm::length(p - (a + ab * std::clamp(along, 0.0f, 1.0f))));
    }
    return nearest;
}

// A distance in whole units; one past the int range (a stray coordinate) in exponent form.
std::string Units(float distance) {
    if (std::abs(distance) < kWholeUnitsUpTo)
        return std::to_string(static_cast<int>(distance));
    std::ostringstream text;
    text << std::setprecision(3) << distance;
    return text.str();
}

// An enemy that waits for a collector to come near, placed farther from the column's way than
// it looks, never sets off: its fight can then never be won.
void CheckWakes(const Found<Enemy>& enemy, const std::vector<Waypoint>& route,
                const std::string& file, ContentProblems& out) {
    const auto trigger = FieldNumber(*enemy.component, "_moveTrigger");
    const auto reach = FieldNumber(*enemy.component, "_startMoveDistance");
    if (!trigger || *trigger != static_cast<int>(Enemy::MoveTrigger::distance) || !reach)
        return;
    const float distance = DistanceToRoute(route, enemy.component->GetTransform().Position());
    if (distance > *reach)
        out.push_back({file, enemy.path, Enemy::kTypeName, "_startMoveDistance",
                       "the column passes " + Units(distance) +
                           " units away, beyond this reach: the enemy never comes for it"});
}

// Enemies walk to their targets, so each must stand on the mesh (not inside a block).
void CheckFights(const engine::Scene& scene, const std::string& file,
                 const std::vector<Waypoint>& route, bool meshBuilt, ContentProblems& out) {
    const auto zones = FindActive<FightZone>(scene);
    if (zones.empty())
        out.push_back({file, "", FightZone::kTypeName, "", "a level needs at least one fight"});
    std::map<int, std::string> numbered;
    for (const auto& zone : zones) {
        const std::optional<int> id = zone.component->Id();
        if (!id) {
            out.push_back({file, zone.path, FightZone::kTypeName, "",
                           "the object's name carries no number to order the fights by"});
            continue;
        }
        // Two fights of one number leave the order between them to chance.
        const auto [first, added] = numbered.try_emplace(*id, zone.path);
        if (!added)
            out.push_back({file, zone.path, FightZone::kTypeName, "",
                           "fight number " + std::to_string(*id) + " is taken already by " +
                               engine::Quote(first->second)});
    }
    for (const auto& enemy : FindActive<Enemy>(scene)) {
        if (!enemy.component->GetComponentInParent<FightZone>())
            out.push_back({file, enemy.path, Enemy::kTypeName, "",
                           "stands under no FightZone, so no fight waits for it"});
        if (meshBuilt)
            OnMesh({enemy.component->GetTransform().Position(), 0, enemy.path}, file, out);
        if (route.size() >= 2)
            CheckWakes(enemy, route, file, out);
    }
}

}  // namespace

void CheckLevel(const engine::Scene& scene, const std::string& file, ContentProblems& out) {
    CheckOne<Game>(scene, file, out);
    CheckOne<GameBalance>(scene, file, out);
    CheckOne<Particles>(scene, file, out);
    CheckOne<CiviliansPath>(scene, file, out);
    CheckOne<FightZoneManager>(scene, file, out);
    std::vector<Waypoint> route;
    const bool meshBuilt = CheckPath(scene, file, route, out);
    CheckFights(scene, file, route, meshBuilt, out);
}
