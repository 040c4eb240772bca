#pragma once
// Material: the toon shader's inputs, by the names the shader reads:
//
//   "_Color"         colour  base colour (default white); multiplied by the main texture
//   "_OutlineColor"  colour  outline colour (default a dark plum)
//   "_Emission"      colour  added on top of the lit colour, unlit (default black)
//   "_OutlineWidth"  float   outline width in pixels, 0 for none (default 2)
//   "_MainTex"       texture a procedural texture by name (see ProceduralTexture.h)
//   "_MainTex_ST"    vector  texture scale (x, y) and offset (z, w) (default (1, 1, 0, 0))
//
// A content file sets the scale as "_MainTexScale" ([u, v]); a u scale of 0 shows one column of
// the texture, chosen by the offset alone (a heat ramp that the offset slides along).
//
// Meshes are opaque: colour alpha is kept but not drawn. Renderers built from equal settings
// share one material (Material::Shared); writing to a shared material changes them all.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/render/Palette.h"
#include "engine/render/PropertyTable.h"

namespace engine {

// A material as a content file writes it, inside a renderer's "_material" field.
struct MaterialSettings {
    Color _Color = palette::kWhite;
    Color _OutlineColor = palette::kOutline;
    Color _Emission{0, 0, 0, 1};
    float _OutlineWidth = 2;
    std::string _MainTex = "white";
    Vec2 _MainTexScale{1, 1};

    void Fields(FieldVisitor& v) {
        v("_Color", _Color);
        v("_OutlineColor", _OutlineColor);
        v("_Emission", _Emission);
        v("_OutlineWidth", _OutlineWidth);
        v("_MainTex", _MainTex);
        v("_MainTexScale", _MainTexScale);
    }
    bool operator==(const MaterialSettings&) const = default;
};

// What the toon shader reads of a material or property block, with the defaults of names
// never set.
struct ShadedValues {
    Vec4 color{1};
    Vec4 emission{0};
    Vec4 outlineColor{0};
    Vec4 mainTexSt{1, 1, 0, 0};
    float outlineWidth = 0;

    // Each value `table` holds replaces this one's.
    void Override(const PropertyTable& table);
};

class Material {
public:
    static constexpr const char* kColor = "_Color";
    static constexpr const char* kOutlineColor = "_OutlineColor";
    static constexpr const char* kEmission = "_Emission";
    static constexpr const char* kOutlineWidth = "_OutlineWidth";
    static constexpr const char* kMainTex = "_MainTex";
    static constexpr const char* kMainTexSt = "_MainTex_ST";

    explicit Material(const MaterialSettings& settings = {});

    // Reading a name that was never set gives (0, 0, 0, 0) or 0.
    void SetColor(std::string_view name, const Color& color);
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float value) { _properties.SetFloat(name, value); }
    float GetFloat(std::string_view name) const;
    void SetVector(std::string_view name, const Vec4& value) { _properties.SetVector(name, value); }
    Vec4 GetVector(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    // "_Color".
    Color GetColor() const { return GetColor(kColor); }
    void SetColor(const Color& color) { SetColor(kColor, color); }

    // Offset and scale of a texture property, stored as "<texture>_ST".
    void SetTextureOffset(std::string_view texture, const Vec2& offset);
    Vec2 GetTextureOffset(std::string_view texture) const;
    void SetTextureScale(std::string_view texture, const Vec2& scale);
    Vec2 GetTextureScale(std::string_view texture) const;
    Vec2 MainTextureOffset() const { return GetTextureOffset(kMainTex); }
    void SetMainTextureOffset(const Vec2& offset) { SetTextureOffset(kMainTex, offset); }

    // The procedural texture "_MainTex" names; an unknown name draws as "white".
    const std::string& MainTexture() const { return _mainTexture; }
    void SetMainTexture(std::string name) { _mainTexture = std::move(name); }

    const PropertyTable& Properties() const { return _properties; }
    // The shader's values, looked up again only after a change.
    const ShadedValues& Shaded() const;

    // The one material shared by every renderer with these settings, made on first use. The
    // render system empties this cache when a run starts, so runs do not see each other's edits.
    static std::shared_ptr<Material> Shared(const MaterialSettings& settings);
    static void ClearShared();

private:
    PropertyTable _properties;
    std::string _mainTexture;
    mutable ShadedValues _shaded;
    mutable uint64_t _shadedVersion = ~uint64_t{0};

    Vec4 St(std::string_view texture) const;
};

}  // namespace engine
