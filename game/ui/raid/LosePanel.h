#pragma once
// LosePanel: the lose screen. It says why the raid was lost (the column or the hero fell) and
// shows the raid's time, enemies down and collectors saved beside RETRY, which plays the same
// level again; the skip button does nothing.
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
        v("_reasonText", _reasonText);
        v("_statsText", _statsText);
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
    engine::Ref<engine::Text> _reasonText;
    engine::Ref<engine::Text> _statsText;
};
