#pragma once
// MaterialPropertyBlock: per-renderer overrides of material properties by name, without making
// a material copy. A renderer draws every property the block holds instead of its material's.
//
//   engine::MaterialPropertyBlock block;
//   block.SetColor("_Color", {0.4f, 0.4f, 0.4f, 0.4f});
//   renderer.SetPropertyBlock(block);  // copies the values
#include <string_view>

#include "engine/render/PropertyTable.h"

namespace engine {

class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, const Color& color) {
        _properties.SetVector(name, PropertyTable::ToVector(color));
    }
    void SetFloat(std::string_view name, float value) { _properties.SetFloat(name, value); }
    void SetVector(std::string_view name, const Vec4& value) { _properties.SetVector(name, value); }

    // Values never set read (0, 0, 0, 0) or 0.
    Color GetColor(std::string_view name) const { return PropertyTable::ToColor(GetVector(name)); }
    float GetFloat(std::string_view name) const {
        return _properties.FindFloat(name).value_or(0.0f);
    }
    Vec4 GetVector(std::string_view name) const {
        return _properties.FindVector(name).value_or(Vec4(0));
    }
    bool Has(std::string_view name) const {
        return _properties.FindFloat(name) || _properties.FindVector(name);
    }

    bool IsEmpty() const { return _properties.Empty(); }
    void Clear() { _properties.Clear(); }
    const PropertyTable& Properties() const { return _properties; }

private:
    PropertyTable _properties;
};

}  // namespace engine
