#pragma once
// Navigation. When a scene is built, the boxes of its NavMeshSource components (with the scene's
// NavMeshBuildSettings, if any) become the navigation mesh; NavMeshAgent components then walk on
// it, avoiding each other, and NavMeshObstacle components carve it or are walked around.
// Agents move their transforms after Update, every frame, by the scaled frame time.
//
//   NavMeshHit hit;
//   if (NavMesh::SamplePosition(candidate, 0.3f, hit, NavMesh::kAllAreas)) move to hit.position;
//   agent.SetDestination(target.Position());       // every frame is fine: no new search
//   if (!agent.PathPending() && agent.RemainingDistance() <= agent.StoppingDistance()) arrived;
//
// The mesh belongs to the current Runtime and is replaced on every scene load. Positions and
// distances are world units.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Scene;
struct NavMeshGeometry;
struct NavMeshBuildConfig;

struct NavMeshHit {
    Vec3 position{0};    // the nearest mesh point
    float distance = 0;  // from the sampled point to `position`
    int mask = 0;        // area bit of the polygon found
    bool hit = false;
};

enum class NavMeshPathStatus { Complete, Partial, Invalid };

struct NavMeshPath {
    std::vector<Vec3> corners;  // start, turning points, end (the reachable end when partial)
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
};

class NavMesh {
public:
    static constexpr int kWalkableArea = 0;  // the area of all built ground
    static constexpr int kAllAreas = -1;     // area mask accepting every area

    // The nearest mesh point within `maxDistance` of `source` on an area in `areaMask`. False
    // (and `hit.hit` false) when there is none or no mesh exists.
    static bool SamplePosition(const Vec3& source, float maxDistance, NavMeshHit& hit,
                               int areaMask);
    // A path over the mesh; true when complete or partial (ending as near the target as the
    // mesh allows). Both ends must be within a couple of units of the mesh.
    static bool CalculatePath(const Vec3& source, const Vec3& target, int areaMask,
                              NavMeshPath& path);

    // Replaces the mesh. Agents are placed again on the new mesh and keep their destinations;
    // obstacles carve it again. Empty geometry just removes the mesh. False with one line in
    // `error` on a bad config or a failed build; the old mesh is then gone too.
    static bool Build(const NavMeshGeometry& geometry, const NavMeshBuildConfig& config,
                      std::string& error);
    // Builds from the scene's enabled NavMeshSource components on active objects, as a scene
    // load does; the error names the settings object.
    static bool Build(const Scene& scene, std::string& error);
    static bool Exists();

    // Where builds keep what they voxelised for the next run with the same geometry (the
    // user's cache folder); empty, the default, keeps nothing.
    static void SetCacheFolder(std::filesystem::path folder);
};

}  // namespace engine
