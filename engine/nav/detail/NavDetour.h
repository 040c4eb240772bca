/*
 * Every Recast or Detour object goes back through its own library free function, so one deleter
 * overloads its call operator per pointer type and the compiler picks the match.
 */
#pragma once
// Engine-private: owning handles for Recast/Detour objects and conversions between engine
// vectors and Detour's float triples. Only engine/nav sources include this.
#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <Recast.h>

#include <memory>

#include "engine/core/Math.h"

namespace engine::nav {

struct DetourDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtTileCache* p) const { dtFreeTileCache(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
    // Plain byte buffers have no type of their own, so one held by an Owned handle must come from
    // dtAlloc.
    void operator()(unsigned char* p) const { dtFree(p); }
};

template <class T>
using Owned = std::unique_ptr<T, DetourDeleter>;

// Reads three consecutive floats, so `p` must point at a whole x, y, z triple.
inline Vec3 ToVec3(const float* p) {
    return Vec3(p[0], p[1], p[2]);
}
inline void Store(const Vec3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

}  // namespace engine::nav
