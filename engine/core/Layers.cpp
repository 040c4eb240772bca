/*
 * Keeps one process-wide table of 32 layer names and answers name, index and mask queries from it.
 * The table gets its built-in names on first use, and Define writes into the same table, so later
 * lookups see the new name. An empty string marks a free slot.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Civil";
        n[9] = "Enemy";
        n[10] = "Ground";
        n[11] = "Obstacle";
        n[12] = "Bullet";
        n[13] = "Player";
        n[14] = "Mace";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // The scan goes upwards, so if two layers share a name the lower index wins.
    for (int i = 0; i < kCount; ++i) {
        if (!Names()[i].empty() && Names()[i] == name)
            return i;
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string kNone;
    return layer >= 0 && layer < kCount ? Names()[layer] : kNone;
}

bool Layers::Define(int layer, std::string name) {
    if (layer < 0 || layer >= kCount)
        return false;
    if (!Names()[layer].empty() && Names()[layer] != name)
        return false;
    Names()[layer] = std::move(name);
    return true;
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    // An unknown name gives -1, which Mask turns into 0. "UI" and "Enemy" give bits 5 and 9, or
    // 0x220.
    for (std::string_view name : names)
        mask |= Mask(NameToLayer(name));
    return mask;
}

}  // namespace engine
