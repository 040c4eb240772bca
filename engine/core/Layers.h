#pragma once
// Named object layers (0..31) and masks over them. Physics queries and contacts filter by
// mask; content files name layers by text.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = uint32_t;

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr LayerMask kAll = 0xFFFFFFFFu;
    // Every layer but "Ignore Raycast", as ray casts use by default.
    static constexpr LayerMask kDefaultRaycast = ~(1u << kIgnoreRaycast);

    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer.
    static const std::string& LayerToName(int layer);
    // Names a free layer; false when the index is out of range or already named otherwise.
    static bool Define(int layer, std::string name);
    static LayerMask Mask(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0; }
    // Mask of several named layers; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
