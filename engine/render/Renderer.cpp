/*
 * Resolves a renderer's material lazily and switches it from shared to private the first time
 * GetMaterial is called. Shaded then serves either the material's own values or a cached copy with
 * the property block laid over them.
 */
#include "engine/render/Renderer.h"

namespace engine {

Material& Renderer::SharedMaterial() {
    // Resolved on first use, after content loading or cloning has set the settings.
    if (!_material)
        _material = Material::Shared(_settings);
    return *_material;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _material = std::move(material);
    _ownMaterial = false;
}

Material& Renderer::GetMaterial() {
    if (!_ownMaterial) {
        _material = std::make_shared<Material>(SharedMaterial());
        _ownMaterial = true;
    }
    return *_material;
}

const ShadedValues& Renderer::Shaded() {
    const Material& material = SharedMaterial();
    if (_block.IsEmpty())
        return material.Shaded();
    const uint64_t materialVersion = material.Properties().Version();
    const uint64_t blockVersion = _block.Properties().Version();
    if (materialVersion != _shadedMaterial || blockVersion != _shadedBlock) {
        // Starting again from the material's values lets a property dropped from the block fall
        // back to the material.
        _shaded = material.Shaded();
        _shaded.Override(_block.Properties());
        _shadedMaterial = materialVersion;
        _shadedBlock = blockVersion;
    }
    return _shaded;
}

}  // namespace engine
