#pragma once
// SoundToggle: the start menu's sound button. A click mutes or unmutes every sound of the game;
// the choice is kept in the saved progress, and the label says what is on now.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class SoundToggle : public engine::Behaviour {
    ENGINE_COMPONENT(SoundToggle)
public:
    static constexpr const char* kOnText = "SOUND ON";
    static constexpr const char* kOffText = "SOUND OFF";

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_label", _label);
    }

    void OnSound_BtnClick();

protected:
    void OnEnable() override { ShowState(); }

private:
    engine::Ref<engine::Text> _label;

    void ShowState();
};
