/*
 * Start decides once whether the card is locked or open, and only an open card subscribes to the
 * squad window, refreshes each frame and sells. A purchase runs from OnBuy_BtnClick through the
 * money, the saved soldier count and the soldier manager to SquadPanel::RecruiterBuy. That raises
 * the event which brings each subscribed card, the seller included, back to UpdateBuyButton. Price
 * and affordability are worked out afresh each time, while _bought lives only as long as the card.
 */
#include "game/ui/menus/RecruiterSlot.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/ButtonHandlers.h"
#include "game/core/Analytics.h"
#include "game/core/Currency.h"
#include "game/core/KeySave.h"
#include "game/core/SaturatingInt.h"
#include "game/defenders/SoldierManager.h"
#include "game/tutorial/Tutorial.h"

ENGINE_HANDLER(RecruiterSlot, OnBuy_BtnClick);

namespace {

// Shortest form with a point: 100, 0.5, 2.5.
std::string Number(float value) {
    char text[32];
    // The shortest form of a float fits easily in 32 characters, so the error code is not looked
    // at. to_chars writes no terminating null, hence the string is built up to the returned end.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.Get())
        t->SetText(std::move(text));
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get())
        o->SetActive(active);
}

}  // namespace

bool RecruiterSlot::IsOpenAtSavedLevel() const {
    const RecruiterInfo* recruiter = _recruiter.Get();
    // The saved level counts from 0 and OpenFromLevel from 1: a saved 4 becomes 5 and opens a card
    // set to 5. The saturating sum keeps a huge saved level from overflowing to a negative one.
    // SquadPanel::HasOpenCard may ask before Start has run, so this relies on the save and not on
    // _unlocked.
    return recruiter &&
           SaturatingAdd(KeySave::GetInt(KeySave::level), 1) >= recruiter->OpenFromLevel();
}

void RecruiterSlot::Start() {
    const RecruiterInfo* recruiter = _recruiter.Get();
    if (!recruiter) {
        engine::Log::Error("RecruiterSlot '" + Name() + "' has no recruiter");
        return;
    }
    _unlocked = IsOpenAtSavedLevel();
    // A locked card leaves before it looks up the panel, so it never subscribes and OnDestroy
    // finds nothing to undo.
    if (!_unlocked) {
        ShowLocked(*recruiter);
        return;
    }
    _squadPanel = GetComponentInParent<SquadPanel>();
    if (SquadPanel* panel = _squadPanel.Get())
        panel->OnRecruiterBuy.Subscribe(this, &RecruiterSlot::SquadPanel_OnRecruiterBuy);
    // Taken before UpdatePanel, whose call to UpdateBuyButton may already turn the button grey.
    if (const engine::UIImage* button = _buyButton.Get())
        _buyBtnColor = button->GetColor();
    SetActive(_lockPanel, false);
    UpdatePanel(*recruiter);
}

void RecruiterSlot::OnDestroy() {
    if (SquadPanel* panel = _squadPanel.Get())
        panel->OnRecruiterBuy.Unsubscribe(this, &RecruiterSlot::SquadPanel_OnRecruiterBuy);
}

void RecruiterSlot::ShowLocked(const RecruiterInfo& recruiter) {
    if (engine::UIImage* button = _buyButton.Get())
        button->GetGameObject().SetActive(false);
    SetActive(_buyedObject, false);
    SetActive(_lockPanel, true);
    SetText(_notAvailableText, "Unlock level " + std::to_string(recruiter.OpenFromLevel()));
}

void RecruiterSlot::UpdatePanel(const RecruiterInfo& recruiter) {
    if (engine::UIImage* icon = _icon.Get())
        icon->SetSprite(recruiter.Icon());
    SetText(_nameText, recruiter.Name());
    SetText(_healthText, Number(recruiter.Health()));
    SetText(_damageText, Number(recruiter.Damage()));
    SetText(_fireRateText, Number(recruiter.FireRate()) + "/s");
    SetText(_roundsText, std::to_string(recruiter.Rounds()));
    SetText(_reloadTimeText, Number(recruiter.ReloadTime()) + "s");
    UpdateBuyButton();
}

int RecruiterSlot::PriceNow() const {
    const RecruiterInfo* recruiter = _recruiter.Get();
    // The condition reads as (recruiter && CopRecruited()) ? price : 0, so a card without a
    // recruiter also gives 0.
    return recruiter && Tutorial::CopRecruited() ? recruiter->Price() : 0;
}

void RecruiterSlot::Update() {
    if (_unlocked)
        UpdateBuyButton();
}

void RecruiterSlot::UpdateBuyButton() {
    _currentPrice = PriceNow();
    SetText(_priceText, std::to_string(_currentPrice));
    SetActive(_buyedObject, _bought);
    // Price label and sold mark are already set by now, so they stay right even on a card without
    // a button.
    engine::UIImage* button = _buyButton.Get();
    if (!button)
        return;
    button->GetGameObject().SetActive(!_bought);
    button->SetColor(Currency::Money() < _currentPrice ? kNoMoneyColor : _buyBtnColor);
}

// The price is taken at the click, so the first paid recruit after the tutorial's free one is
// charged even if the label has not been refreshed yet.
void RecruiterSlot::OnBuy_BtnClick() {
    const RecruiterInfo* recruiter = _recruiter.Get();
    if (!_unlocked || _bought || !recruiter)
        return;
    const int price = PriceNow();
    // Exactly enough money suffices: with 100 in hand a price of 100 passes and leaves 0.
    if (Currency::Money() < price)
        return;
    Currency::SetMoney(Currency::Money() - price);
    KeySave::AddInt(KeySave::aliveSoldiers, 1);
    // Must be set before RecruiterBuy raises the event, since this card's own handler then hides
    // the button by it.
    _bought = true;
    if (SoldierManager* manager = SoldierManager::Instance())
        manager->AddSoldier();
    else
        engine::Log::Error("RecruiterSlot '" + Name() + "' finds no soldier manager");
    Analytics::DefenderRecruit(recruiter->Name());
    if (SquadPanel* panel = _squadPanel.Get())
        panel->RecruiterBuy();
    // The event has already refreshed a card with a panel; this call serves one that has none.
    UpdateBuyButton();
}

void RecruiterSlot::SquadPanel_OnRecruiterBuy() {
    UpdateBuyButton();
}
