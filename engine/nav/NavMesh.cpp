/*
 * Forwards the static NavMesh calls to whatever NavSystem exists at that moment; no mesh is held
 * here, so a query without a system or a mesh just returns false. Building from a scene first
 * collects its boxes and settings depth first, then goes through the same build as plain geometry.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Scene.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/detail/NavLayerCache.h"
#include "engine/nav/detail/NavSystem.h"

namespace engine {

namespace {

// `settings` points into the scene, so this must not outlive it; `settingsPath` is kept for the
// error text.
struct SceneInput {
    NavMeshGeometry geometry;
    const NavMeshBuildSettings* settings = nullptr;
    std::string settingsPath;
};

// Walks by the active flags rather than ActiveInHierarchy: a scene being built is not live yet.
void Collect(const GameObject& object, const std::string& path, SceneInput& in) {
    // An inactive object ends the walk here, so its children are left out even when they are
    // active themselves.
    if (!object.ActiveSelf())
        return;
    for (const auto& component : object.Components()) {
        if (!component->Enabled())
            continue;
        if (auto* source = dynamic_cast<const NavMeshSource*>(component.get())) {
            source->AddTo(in.geometry);
        } else if (auto* settings = dynamic_cast<const NavMeshBuildSettings*>(component.get());
                   settings && !in.settings) {
            // Parents come before children and earlier roots before later ones, so that order
            // decides which settings count.
            in.settings = settings;
            in.settingsPath = path;
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const GameObject& child = object.Child(i);
        Collect(child, path + "/" + child.Name(), in);
    }
}

nav::NavWorld* World() {
    nav::NavSystem* nav = nav::NavSystem::Find();
    return nav ? nav->World() : nullptr;
}

}  // namespace

bool NavMesh::SamplePosition(const Vec3& source, float maxDistance, NavMeshHit& hit, int areaMask) {
    // Cleared up front so a reused hit holds no old result when there is no world.
    hit = NavMeshHit{};
    nav::NavWorld* world = World();
    return world && world->Sample(source, maxDistance, areaMask, hit);
}

bool NavMesh::CalculatePath(const Vec3& source, const Vec3& target, int areaMask,
                            NavMeshPath& path) {
    path = NavMeshPath{};
    nav::NavWorld* world = World();
    return world && world->Path(source, target, areaMask, path);
}

bool NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshBuildConfig& config,
                    std::string& error) {
    nav::NavSystem* nav = nav::NavSystem::Find();
    if (!nav) {
        error = "no runtime";
        return false;
    }
    return nav->Build(geometry, config, error);
}

bool NavMesh::Build(const Scene& scene, std::string& error) {
    SceneInput in;
    for (const auto& root : scene.Roots())
        Collect(*root, root->Name(), in);
    const NavMeshBuildConfig config = in.settings ? in.settings->Config() : NavMeshBuildConfig{};
    if (Build(in.geometry, config, error))
        return true;
    // The path tells which object to edit, as in 'Level/Nav'; with default settings the message
    // passes unchanged.
    if (in.settings)
        error = "NavMeshBuildSettings on '" + in.settingsPath + "': " + error;
    return false;
}

bool NavMesh::Exists() {
    return World() != nullptr;
}

void NavMesh::SetCacheFolder(std::filesystem::path folder) {
    nav::NavLayerCache::SetFolder(std::move(folder));
}

}  // namespace engine
