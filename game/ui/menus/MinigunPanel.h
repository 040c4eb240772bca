#pragma once
// MinigunPanel: the start menu's minigun window. It shows the condition left of the saved wear
// ("minigunWear", 0 as new to 100 worn out) and repairs 20 points for 50 gears; the tutorial's
// repair (before the saved flag "tutorialMinigunRepair") is free. While shown it refreshes every
// frame, so price, colour and parts always match the gears and the flag of the moment.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

class MenuPanel;

class MinigunPanel : public engine::Behaviour {
    ENGINE_COMPONENT(MinigunPanel)
public:
    static constexpr int kRepairPrice = 50;
    static constexpr int kRepairWear = 20;
    static constexpr int kMaxWear = 100;
    static constexpr engine::Color kNoGearsColor{0.5f, 0.5f, 0.5f, 1};

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_repairWarning", _repairWarning);
        v("_repairBtnImage", _repairBtnImage);
        v("_repairBtnText", _repairBtnText);
        v("_wearText", _wearText);
        v("_repairPanel", _repairPanel);
        v("_completePanel", _completePanel);
    }

    void Initialize(MenuPanel& menuPanel);

    void OnOpen_BtnClick();
    void OnClose_BtnClick();
    // Repairs kRepairWear for the price of this moment, if the gears suffice.
    void OnRepair_BtnClick();
    // The advert's repair; this build shows no adverts.
    void OnRepairAd_BtnClick() {}
    // The watched advert's reward: a full repair.
    void OnAdsShown();

    // Lowers the wear by `wear` (never below 0), saves it and tells the minigun.
    void Repair(int wear);
    // Shows the window with the saved wear.
    void Open();
    void UpdatePanel();

    int MinigunWear() const { return _minigunWear; }
    int CurrentRepairPrice() const { return _currentRepairPrice; }

protected:
    void Update() override;

private:
    engine::Ref<engine::GameObject> _repairWarning;
    engine::Ref<engine::UIImage> _repairBtnImage;
    engine::Ref<engine::Text> _repairBtnText;
    engine::Ref<engine::Text> _wearText;
    engine::Ref<engine::GameObject> _repairPanel;
    engine::Ref<engine::GameObject> _completePanel;

    int _currentRepairPrice = 0;
    engine::Ref<MenuPanel> _menuPanel;
    int _minigunWear = 0;
    engine::Color _defRepairBtnColor{1};

    // Nothing until the tutorial's repair has been made.
    static int PriceNow();
};
