/*
 * Open loads the saved wear into _minigunWear, and from then on the window works on that copy.
 * UpdatePanel derives everything shown from the copy, the gears and the tutorial flag, on opening,
 * every frame and after a repair. Paid repairs and the advert's reward both end in Repair, which
 * changes the copy, saves it and passes the news to the minigun.
 */
#include "game/ui/menus/MinigunPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/ButtonHandlers.h"
#include "game/core/Analytics.h"
#include "game/core/Currency.h"
#include "game/core/KeySave.h"
#include "game/helicopter/Minigun.h"
#include "game/tutorial/Tutorial.h"
#include "game/ui/menus/MenuPanel.h"

ENGINE_HANDLER(MinigunPanel, OnOpen_BtnClick);
ENGINE_HANDLER(MinigunPanel, OnClose_BtnClick);
ENGINE_HANDLER(MinigunPanel, OnRepair_BtnClick);
ENGINE_HANDLER(MinigunPanel, OnRepairAd_BtnClick);

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get())
        o->SetActive(active);
}

}  // namespace

void MinigunPanel::Initialize(MenuPanel& menuPanel) {
    _menuPanel = &menuPanel;
    // The button's own colour must be read before UpdatePanel first tints it; otherwise the grey
    // could be kept as the normal colour.
    if (const engine::UIImage* image = _repairBtnImage.Get())
        _defRepairBtnColor = image->GetColor();
}

void MinigunPanel::OnOpen_BtnClick() {
    Open();
}

void MinigunPanel::OnClose_BtnClick() {
    GetGameObject().SetActive(false);
    if (Tutorial* tutorial = Tutorial::Instance())
        tutorial->MenuWindowClosed();
}

void MinigunPanel::Open() {
    // A saved value outside 0 to 100 is pulled into range, which keeps the label between 0 and 100
    // and gives Repair a valid upper bound.
    _minigunWear = std::clamp(KeySave::GetInt(KeySave::minigunWear), 0, kMaxWear);
    UpdatePanel();
    GetGameObject().SetActive(true);
}

int MinigunPanel::PriceNow() {
    return Tutorial::MinigunRepaired() ? kRepairPrice : 0;
}

void MinigunPanel::Update() {
    UpdatePanel();
}

void MinigunPanel::UpdatePanel() {
    const bool worn = _minigunWear > 0;
    SetActive(_repairPanel, worn);
    SetActive(_completePanel, !worn);
    _currentRepairPrice = PriceNow();
    SetActive(_repairWarning, worn);
    // The label counts condition, not wear: a wear of 30 reads "70 / 100".
    if (engine::Text* text = _wearText.Get())
        text->SetText(std::to_string(kMaxWear - _minigunWear) + " / 100");
    if (engine::Text* text = _repairBtnText.Get())
        text->SetText(std::to_string(_currentRepairPrice));
    if (engine::UIImage* image = _repairBtnImage.Get())
        image->SetColor(Currency::Gears() < _currentRepairPrice ? kNoGearsColor
                                                                : _defRepairBtnColor);
}

// The price is taken from the flag at the click: the tutorial saves its flag only after its
// own click, and the repair after that one is paid.
void MinigunPanel::OnRepair_BtnClick() {
    // Nothing is charged for an unworn gun, nor before Open has loaded the wear, as the copy
    // starts at 0.
    if (_minigunWear == 0)
        return;
    _currentRepairPrice = PriceNow();
    if (Currency::Gears() < _currentRepairPrice)
        return;
    Currency::SetGears(Currency::Gears() - _currentRepairPrice);
    Repair(kRepairWear);
    Analytics::MinigunRepair();
}

void MinigunPanel::OnAdsShown() {
    Repair(kMaxWear);
}

void MinigunPanel::Repair(int wear) {
    // A wear of 15 less 20 gives -5 and is raised to 0. The upper bound is the old wear, so a
    // negative argument cannot add any.
    _minigunWear = std::clamp(_minigunWear - wear, 0, _minigunWear);
    KeySave::SetInt(KeySave::minigunWear, _minigunWear);
    if (Minigun* minigun = Minigun::Instance())
        minigun->UpdateWear();
    else
        engine::Log::Error("MinigunPanel '" + Name() + "' finds no minigun to tell of the repair");
    UpdatePanel();
}
