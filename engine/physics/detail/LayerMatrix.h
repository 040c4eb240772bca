#pragma once
// Engine-private: which pairs of layers collide. Symmetric; every pair collides at start.
#include "engine/core/Layers.h"

namespace engine::detail {

class LayerMatrix {
public:
    LayerMatrix() {
        for (LayerMask& row : _rows)
            row = Layers::kAll;
    }
    bool Collide(int a, int b) const {
        return Valid(a) && Valid(b) && (_rows[a] & Layers::Mask(b));
    }
    void SetIgnore(int a, int b, bool ignore) {
        if (!Valid(a) || !Valid(b))
            return;
        if (ignore) {
            _rows[a] &= ~Layers::Mask(b);
            _rows[b] &= ~Layers::Mask(a);
        } else {
            _rows[a] |= Layers::Mask(b);
            _rows[b] |= Layers::Mask(a);
        }
    }
    // Whether any layer of `a` collides with any layer of `b`.
    bool AnyCollide(LayerMask a, LayerMask b) const {
        for (int layer = 0; layer < Layers::kCount; ++layer) {
            if ((a & Layers::Mask(layer)) && (_rows[layer] & b))
                return true;
        }
        return false;
    }

private:
    static bool Valid(int layer) { return layer >= 0 && layer < Layers::kCount; }
    LayerMask _rows[Layers::kCount];
};

}  // namespace engine::detail
