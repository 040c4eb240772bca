/*
 * Gathers the named colours in one property block and gives it to the renderer in a single call at
 * start.
 */
#include "game/enemies/ChangeColor.h"

#include "engine/core/GameObject.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"

void ChangeColor::Start() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer)
        return;
    engine::MaterialPropertyBlock props;
    auto set = [&props](const std::string& name, const engine::Color& color) {
        if (!name.empty())
            props.SetColor(name, color);
    };
    set(_colorMainShaderName, _colorMain);
    set(_specColorShaderName, _specColorMain);
    set(_emissionColorShaderName, _emissionColorMain);
    // Set once with all colours together, since a new block replaces the former one, as
    // DeadColors::Apply does at death.
    renderer->SetPropertyBlock(props);
}
