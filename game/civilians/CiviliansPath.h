#pragma once
// CiviliansPath: the chain of PathPoints the collectors walk, from the column's start to the
// finish. At creation it collects its points and places the finish circle on the last one.
//
// Walking order is the hierarchy order of the active PathPoints on and below the path object:
// depth first, a parent before its children, siblings in order.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/civilians/PathPoint.h"

class CiviliansPath : public engine::Behaviour {
    ENGINE_COMPONENT(CiviliansPath)
public:
    static constexpr const char* kFinishCirclePath = "Prefabs/Finish Circle";

    // The path created last; null once it is gone.
    static CiviliansPath* Instance();

    // The position of point `pointId`, clamped to the points there are, with its arrival radius
    // and whether it is the last point. A path without points answers with its own position,
    // radius 0 and `last` true, so collectors go there and stand.
    engine::Vec3 GetPosition(int pointId, float& radius, bool& last) const;
    int PointCount() const { return static_cast<int>(_points.size()); }

    void CollectPoints();
    // A copy of the finish circle template on the last point, at the scene's top, its x and z
    // scaled to the point's radius.
    void SpawnFinishCircle();

protected:
    void Awake() override;

private:
    static inline engine::Ref<CiviliansPath> _instance;
    // Kept for the whole run: templates outlive scenes.
    static inline engine::Ref<engine::GameObject> _finishCirclePrefab;

    std::vector<engine::Ref<PathPoint>> _points;
};
