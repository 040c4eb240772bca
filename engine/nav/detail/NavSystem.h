#pragma once
// Engine-private: the navigation step of the frame. Owns the current mesh and its crowd, builds
// the mesh when a scene is built, keeps obstacles carved or blocking, places waiting agents and
// steps the crowd after Update (before routines).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/nav/detail/NavCrowd.h"
#include "engine/nav/detail/NavWorld.h"

namespace engine {
class NavMeshAgent;
class NavMeshObstacle;
}  // namespace engine

namespace engine::nav {

class NavSystem final : public System {
public:
    static constexpr int kOrder = 50;  // after Update, before routines and tweens

    // The current runtime's navigation, or null without a runtime.
    static NavSystem* Find();

    int Order() const override { return kOrder; }
    void AfterUpdate() override;
    void SceneBuilt(Scene& scene) override;
    void SceneUnloading(Scene& scene) override;

    bool Build(const NavMeshGeometry& geometry, const NavMeshBuildConfig& config,
               std::string& error);
    NavWorld* World() { return _world.get(); }
    NavCrowd* Crowd() { return _crowd.get(); }

    void AgentEnabled(NavMeshAgent& agent);
    void AgentDisabled(NavMeshAgent& agent);
    void ObstacleEnabled(NavMeshObstacle& obstacle);
    void ObstacleDisabled(NavMeshObstacle& obstacle);

private:
    struct ObstacleEntry {
        ObjectId obstacle;
        dtObstacleRef carve = 0;
        int blocker = -1;
        CarveShape placed;  // the shape carved last
        Vec3 lastCenter{0};
    };

    void Clear();
    void PlaceWaitingAgents();
    void UpdateObstacles(float dt);
    void UpdateObstacle(ObstacleEntry& entry, const NavMeshObstacle& obstacle, float dt);
    void Uncarve(ObstacleEntry& entry);
    void Release(ObstacleEntry& entry);

    std::unique_ptr<NavWorld> _world;
    std::unique_ptr<NavCrowd> _crowd;
    std::vector<ObjectId> _agents;  // enabled agents, placed or waiting for the mesh
    std::vector<ObstacleEntry> _obstacles;
    std::vector<dtObstacleRef> _pendingUncarves;  // removals the cache had no room for yet
};

}  // namespace engine::nav
