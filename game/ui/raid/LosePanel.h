#pragma once
// LosePanel: the lose screen. Retry plays the same level again; the skip button does nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class LosePanel : public engine::Behaviour {
    ENGINE_COMPONENT(LosePanel)
public:
    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_levelText", _levelText);
    }

    // Retry: reloads the level scene; the saved progress stays as it is.
    void OnLose_BtnClick();
    void OnSkip_BtnClick();
    // A finished skip: counts the lost level as passed and loads the next one. Nothing calls it
    // while the build shows no adverts.
    void OnAdsShown();

protected:
    void Start() override;

private:
    engine::Ref<engine::Text> _levelText;
};
