/*
 * Keeps a material's numbers and colours in a property table by name, with the main texture's name
 * held apart. The constructor writes every setting into that table, the setters change it, and
 * Shaded flattens it into a plain struct for drawing, rebuilt when the table's version moves.
 * Shared hands out one material per distinct settings value from a process-wide list until
 * ClearShared empties it.
 */
#include "engine/render/Material.h"

#include <vector>

namespace engine {

namespace {

std::string StName(std::string_view texture) {
    return std::string(texture) + "_ST";
}

// Scale 1 and offset 0, so a texture whose "_ST" was never set is drawn unscaled and unshifted.
const Vec4 kIdentitySt{1, 1, 0, 0};

std::vector<std::pair<MaterialSettings, std::shared_ptr<Material>>>& SharedList() {
    static std::vector<std::pair<MaterialSettings, std::shared_ptr<Material>>> list;
    return list;
}

}  // namespace

void ShadedValues::Override(const PropertyTable& table) {
    // A name the table lacks keeps the value already here, so a second table can be laid over the
    // first.
    color = table.FindVector(Material::kColor).value_or(color);
    emission = table.FindVector(Material::kEmission).value_or(emission);
    outlineColor = table.FindVector(Material::kOutlineColor).value_or(outlineColor);
    mainTexSt = table.FindVector(Material::kMainTexSt).value_or(mainTexSt);
    outlineWidth = table.FindFloat(Material::kOutlineWidth).value_or(outlineWidth);
}

const ShadedValues& Material::Shaded() const {
    if (_shadedVersion != _properties.Version()) {
        // Starts from the defaults so that nothing from the previous build survives in a name the
        // table no longer holds.
        _shaded = ShadedValues{};
        _shaded.Override(_properties);
        _shadedVersion = _properties.Version();
    }
    return _shaded;
}

Material::Material(const MaterialSettings& settings) : _mainTexture(settings._MainTex) {
    SetColor(kColor, settings._Color);
    SetColor(kOutlineColor, settings._OutlineColor);
    SetColor(kEmission, settings._Emission);
    SetFloat(kOutlineWidth, settings._OutlineWidth);
    // The offset starts at 0, as the settings carry a scale only.
    SetVector(StName(kMainTex), {settings._MainTexScale.x, settings._MainTexScale.y, 0, 0});
}

void Material::SetColor(std::string_view name, const Color& color) {
    _properties.SetVector(name, PropertyTable::ToVector(color));
}

Color Material::GetColor(std::string_view name) const {
    return PropertyTable::ToColor(GetVector(name));
}

float Material::GetFloat(std::string_view name) const {
    return _properties.FindFloat(name).value_or(0.0f);
}

Vec4 Material::GetVector(std::string_view name) const {
    return _properties.FindVector(name).value_or(Vec4(0));
}

bool Material::HasProperty(std::string_view name) const {
    return _properties.FindFloat(name) || _properties.FindVector(name);
}

Vec4 Material::St(std::string_view texture) const {
    return _properties.FindVector(StName(texture)).value_or(kIdentitySt);
}

void Material::SetTextureOffset(std::string_view texture, const Vec2& offset) {
    // Scale and offset share one vector, so the other half is read first and written back: with
    // (2, 1, 0, 0) stored, an offset of (0.5, 0) gives (2, 1, 0.5, 0).
    Vec4 st = St(texture);
    SetVector(StName(texture), {st.x, st.y, offset.x, offset.y});
}

Vec2 Material::GetTextureOffset(std::string_view texture) const {
    Vec4 st = St(texture);
    return {st.z, st.w};
}

void Material::SetTextureScale(std::string_view texture, const Vec2& scale) {
    Vec4 st = St(texture);
    SetVector(StName(texture), {scale.x, scale.y, st.z, st.w});
}

Vec2 Material::GetTextureScale(std::string_view texture) const {
    Vec4 st = St(texture);
    return {st.x, st.y};
}

std::shared_ptr<Material> Material::Shared(const MaterialSettings& settings) {
    auto& list = SharedList();
    for (const auto& [s, material] : list) {
        // Compares the settings the material was made from, not its present values, so an edited
        // material is still returned for its original settings.
        if (s == settings)
            return material;
    }
    auto material = std::make_shared<Material>(settings);
    list.emplace_back(settings, material);
    return material;
}

void Material::ClearShared() {
    // Renderers that hold a material keep it alive; later Shared calls make fresh ones.
    SharedList().clear();
}

}  // namespace engine
