#pragma once
// TutorialHighlightPanel: a tutorial overlay: a ring around the point it highlights, a finger
// pointing at it and a text block under the ring. The ring's button calls InsideClick, the
// backdrop's button OutsideClick; `_closeOnClick` says which of them close the overlay.
//
// Points are screen pixels (origin lower left) or world points seen through the main camera.
// The overlay shows itself when it highlights and hides itself on Close.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/tutorial/CloseOnClick.h"

class TutorialHighlightPanel : public engine::Behaviour {
    ENGINE_COMPONENT(TutorialHighlightPanel)
public:
    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_highlight", _highlight);
        v("_finger", _finger);
        v("_textMain", _textMain);
        v("_text", _text);
        v("_closeOnClick", _closeOnClick);
    }

    // Highlights a screen point; the text stays as it is.
    void HighlightRectItem(engine::Vec2 position, float scale);
    // Highlights a world point; the text stays as it is.
    void HighlightWorldItem(engine::Vec3 position, float scale);
    void HighlightWorldItem(engine::Vec3 position, const std::string& text, float scale);
    // Hides the overlay, then raises OnClose.
    void Close();

    void InsideClick();
    void OutsideClick();

    CloseOnClick GetCloseOnClick() const { return _closeOnClick; }
    void SetCloseOnClick(CloseOnClick mode) { _closeOnClick = mode; }

    engine::Event<> OnClose;

private:
    engine::Ref<engine::RectTransform> _highlight;
    engine::Ref<engine::RectTransform> _finger;
    engine::Ref<engine::RectTransform> _textMain;
    engine::Ref<engine::Text> _text;
    CloseOnClick _closeOnClick = CloseOnClick::anywhere;

    void HighlightItem(engine::Vec2 position, bool changeText, const std::string& text,
                       float scale);
    static void PlaceTextBelow(engine::RectTransform& block, engine::Vec2 position,
                               float ringHalfHeight);
    // Switched off and on again, so that its animation starts over.
    static void Restart(engine::RectTransform& rect);
};
