#pragma once
// Renderer: the base of components that draw a mesh with a material. Holds the material
// (shared, or this renderer's own copy) and an optional property block.
//
//   renderer.SharedMaterial()            the material shared with every renderer of the same
//                                        "_material" settings; edits reach them all
//   renderer.GetMaterial().SetColor(c)   makes this renderer's own copy on the first call and
//                                        returns it from then on (SharedMaterial too)
//   renderer.SetPropertyBlock(block)     overrides properties for this renderer only
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class Renderer : public Component {
public:
    Material& SharedMaterial();
    void SetSharedMaterial(std::shared_ptr<Material> material);
    Material& GetMaterial();
    // True once GetMaterial() made this renderer's own copy.
    bool HasOwnMaterial() const { return _ownMaterial; }

    // Copies the block's values; an empty block removes the override.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
    // Copies the current override (empty when none) into `out`.
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _block; }
    bool HasPropertyBlock() const { return !_block.IsEmpty(); }
    const MaterialPropertyBlock& PropertyBlock() const { return _block; }
    // The values drawn: the block's over the material's, looked up again only after a change
    // to either.
    const ShadedValues& Shaded();

    // The world-space box around what the renderer draws.
    virtual Bounds WorldBounds() const = 0;

    void Fields(FieldVisitor& v) override { v("_material", _settings); }

protected:
    Renderer() = default;

private:
    MaterialSettings _settings;
    std::shared_ptr<Material> _material;
    bool _ownMaterial = false;
    MaterialPropertyBlock _block;
    ShadedValues _shaded;
    uint64_t _shadedMaterial = ~uint64_t{0};  // the versions _shaded was made from
    uint64_t _shadedBlock = ~uint64_t{0};
};

}  // namespace engine
