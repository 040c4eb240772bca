/*
 * Mirrors the helicopter found among its parents into two texts and a button. The events carry no
 * values, so each handler reads the current state from the helicopter. A click is simply passed on
 * to GoToRaid, which checks the fuel again itself.
 */
#include "game/camp/CampHelicopterWidget.h"

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/ButtonHandlers.h"

ENGINE_HANDLER(CampHelicopterWidget, OnPlay_BtnClick);

void CampHelicopterWidget::Start() {
    CampHelicopter* helicopter = GetComponentInParent<CampHelicopter>();
    _helicopter = helicopter;
    if (!helicopter)
        return;
    helicopter->OnFuelChanged.Subscribe(this, &CampHelicopterWidget::Helicopter_OnFuelChanged);
    helicopter->OnLevelChanged.Subscribe(this, &CampHelicopterWidget::Helicopter_OnLevelChanged);
    // Both handlers are called once by hand, since the events report only later changes and the
    // one raised in CampHelicopter::Awake may already have passed.
    Helicopter_OnFuelChanged();
    Helicopter_OnLevelChanged();
}

void CampHelicopterWidget::Helicopter_OnFuelChanged() {
    const CampHelicopter* helicopter = _helicopter.Get();
    if (!helicopter)
        return;
    // A tank holding more than the target still counts as fuelled, so 6 of 5 also reads "Max".
    const bool fuelled = helicopter->FuelCount() >= helicopter->TargetFuelCount();
    if (engine::Text* text = _fuelText.Get())
        text->SetText(fuelled ? "Max"
                              : std::to_string(helicopter->FuelCount()) + " / " +
                                    std::to_string(helicopter->TargetFuelCount()));
    if (engine::Button* button = _playButton.Get())
        button->GetGameObject().SetActive(fuelled);
}

void CampHelicopterWidget::Helicopter_OnLevelChanged() {
    const CampHelicopter* helicopter = _helicopter.Get();
    engine::Text* text = _levelText.Get();
    if (!helicopter || !text)
        return;
    char buffer[32];
    // Each level adds a tenth: level 0 reads "x1.0" and level 12 reads "x2.2".
    std::snprintf(buffer, sizeof buffer, "x%.1f", helicopter->Level() * 0.1 + 1);
    text->SetText(buffer);
}

void CampHelicopterWidget::OnPlay_BtnClick() {
    if (CampHelicopter* helicopter = _helicopter.Get())
        helicopter->GoToRaid();
}
