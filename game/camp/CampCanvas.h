#pragma once
// CampCanvas: the camp's screen overlay. Its fade (a full-screen group, hidden until used)
// darkens the screen over 1 s before the camp hands over to the next raid.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

class CampCanvas : public engine::Behaviour {
    ENGINE_COMPONENT(CampCanvas)
public:
    static constexpr float kFadeSeconds = 1;

    // The camp's overlay: the one created last, or null.
    static CampCanvas* Instance() { return _instance.Get(); }

    void Fields(engine::FieldVisitor& v) override { v("_fade", _fade); }

    // Shows the fade at opacity 0, brings it to 1 over kFadeSeconds, then calls `callback`.
    void ActivateFade(std::function<void()> callback);

protected:
    void Awake() override { _instance = this; }

private:
    static inline engine::Ref<CampCanvas> _instance;
    engine::Ref<engine::CanvasGroup> _fade;
};
