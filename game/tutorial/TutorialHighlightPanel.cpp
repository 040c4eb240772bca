/*
 * Shows an overlay with a ring, a finger and a text around one screen point, and reports when a
 * permitted click closes it. World points are first projected through the main camera, then all
 * requests meet in HighlightItem. Clicks inside and outside the ring arrive as separate handlers,
 * and _closeOnClick decides which of them leads to Close.
 */
#include "game/tutorial/TutorialHighlightPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/ButtonHandlers.h"

ENGINE_HANDLER(TutorialHighlightPanel, InsideClick);
ENGINE_HANDLER(TutorialHighlightPanel, OutsideClick);

void TutorialHighlightPanel::HighlightRectItem(engine::Vec2 position, float scale) {
    // Passing false keeps the label's present text.
    HighlightItem(position, false, {}, scale);
}

void TutorialHighlightPanel::HighlightWorldItem(engine::Vec3 position, float scale) {
    HighlightWorldItem(position, {}, scale);
}

void TutorialHighlightPanel::HighlightWorldItem(engine::Vec3 position, const std::string& text,
                                                float scale) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        engine::Log::Error("TutorialHighlightPanel '" + Name() +
                           "' has no main camera to place a world point");
        return;
    }
    // The projected depth is dropped; the overlay needs just x and y.
    const engine::Vec3 screen = camera->WorldToScreenPoint(position);
    HighlightItem({screen.x, screen.y}, !text.empty(), text, scale);
}

void TutorialHighlightPanel::HighlightItem(engine::Vec2 position, bool changeText,
                                           const std::string& text, float scale) {
    GetGameObject().SetActive(true);
    engine::RectTransform* ring = _highlight.Get();
    if (engine::RectTransform* finger = _finger.Get()) {
        Restart(*finger);
        finger->SetScreenPosition(position);
    }
    if (ring) {
        Restart(*ring);
        ring->SetScreenPosition(position);
        // Scaled before the text is placed, because the text's distance is half of the ring's
        // height on screen.
        ring->GetTransform().SetLocalScale(engine::Vec3(scale));
        if (engine::RectTransform* block = _textMain.Get())
            PlaceTextBelow(*block, position, ring->ScreenRect().Height() / 2);
    }
    if (changeText) {
        if (engine::Text* label = _text.Get())
            label->SetText(text);
    }
}

// Under the ring, moved sideways as far as it takes to keep the whole block on the screen.
void TutorialHighlightPanel::PlaceTextBelow(engine::RectTransform& block, engine::Vec2 position,
                                            float ringHalfHeight) {
    const auto screenWidth = static_cast<float>(engine::Screen::Width());
    const float halfWidth = block.ScreenRect().Width() / 2;
    float x = position.x;
    // A block wider than the screen would give clamp a lower bound above its upper one, so it
    // keeps the ring's x. On a screen 1080 wide, a block 600 wide may sit from 300 to 780, so a
    // ring at x 100 puts it at 300.
    if (halfWidth * 2 <= screenWidth)
        x = std::clamp(x, halfWidth, screenWidth - halfWidth);
    block.SetScreenPosition({x, position.y - ringHalfHeight});
}

// Switching the object off and on makes it go through activation again, even if it was already
// showing from an earlier highlight.
void TutorialHighlightPanel::Restart(engine::RectTransform& rect) {
    rect.GetGameObject().SetActive(false);
    rect.GetGameObject().SetActive(true);
}

void TutorialHighlightPanel::Close() {
    // Hidden before the event is raised, so a listener may highlight the next item from inside
    // OnClose and the panel stays up.
    GetGameObject().SetActive(false);
    OnClose.Raise();
}

void TutorialHighlightPanel::InsideClick() {
    // Under disabled, neither this handler nor OutsideClick closes the panel.
    if (_closeOnClick == CloseOnClick::anywhere || _closeOnClick == CloseOnClick::circleInside)
        Close();
}

void TutorialHighlightPanel::OutsideClick() {
    if (_closeOnClick == CloseOnClick::anywhere || _closeOnClick == CloseOnClick::circleOutside)
        Close();
}
