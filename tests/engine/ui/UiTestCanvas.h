#pragma once
// Builds overlay canvases for headless interface tests: one canvas unit per screen pixel, and
// controls pinned by their lower-left corner.
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace ui_test {

inline engine::GameObject& Overlay(const char* name = "Overlay", int sortOrder = 0) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.AddComponent<engine::RectTransform>();
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution(engine::Vec2(engine::Screen::Width(), engine::Screen::Height()));
    canvas.SetSortOrder(sortOrder);
    return go;
}

inline engine::GameObject& Control(engine::GameObject& parent, const char* name, engine::Vec2 min,
                                   engine::Vec2 size) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent.GetTransform());
    auto& rt = go.AddComponent<engine::RectTransform>();
    rt.SetAnchorMin(engine::Vec2(0));
    rt.SetAnchorMax(engine::Vec2(0));
    rt.SetPivot(engine::Vec2(0));
    rt.SetAnchoredPosition(min);
    rt.SetSizeDelta(size);
    return go;
}

}  // namespace ui_test
