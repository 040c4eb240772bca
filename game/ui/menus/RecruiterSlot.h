#pragma once
// RecruiterSlot: one card of the squad window. On its first frame it shows the defender of its
// RecruiterInfo, or, before the card's level, a lock with "Unlock level N". The buy button of an
// open card hires one recruit for money: the saved "aliveSoldiers" rises by one and the soldier
// joins the column of the raid about to start. The tutorial's recruit (before the saved flag
// "tutorialCopRecruited") is free. A card sells once per start menu; without the money its
// button is grey and takes no purchase.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/ui/menus/RecruiterInfo.h"
#include "game/ui/menus/SquadPanel.h"

class RecruiterSlot : public engine::Behaviour {
    ENGINE_COMPONENT(RecruiterSlot)
public:
    static constexpr engine::Color kNoMoneyColor{0.5f, 0.5f, 0.5f, 1};

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_icon", _icon);
        v("_nameText", _nameText);
        v("_healthText", _healthText);
        v("_damageText", _damageText);
        v("_fireRateText", _fireRateText);
        v("_roundsText", _roundsText);
        v("_reloadTimeText", _reloadTimeText);
        v("_priceText", _priceText);
        v("_notAvailableText", _notAvailableText);
        v("_buyButton", _buyButton);
        v("_buyedObject", _buyedObject);
        v("_lockPanel", _lockPanel);
        v("_recruiter", _recruiter);
    }

    void OnBuy_BtnClick();
    // Price label and button colour for the money and the tutorial flag of this moment.
    void UpdateBuyButton();

    // The saved level + 1 has reached the recruiter's OpenFromLevel.
    bool IsOpenAtSavedLevel() const;
    bool Unlocked() const { return _unlocked; }
    bool Bought() const { return _bought; }
    int CurrentPrice() const { return _currentPrice; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::UIImage> _icon;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _healthText;
    engine::Ref<engine::Text> _damageText;
    engine::Ref<engine::Text> _fireRateText;
    engine::Ref<engine::Text> _roundsText;
    engine::Ref<engine::Text> _reloadTimeText;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::Text> _notAvailableText;
    engine::Ref<engine::UIImage> _buyButton;
    engine::Ref<engine::GameObject> _buyedObject;
    engine::Ref<engine::GameObject> _lockPanel;
    engine::Ref<RecruiterInfo> _recruiter;

    int _currentPrice = 0;
    engine::Color _buyBtnColor{1};
    engine::Ref<SquadPanel> _squadPanel;
    bool _unlocked = false;
    bool _bought = false;

    void ShowLocked(const RecruiterInfo& recruiter);
    void UpdatePanel(const RecruiterInfo& recruiter);
    // The fighting values of the recruiter's soldier template.
    void UpdateStats(const RecruiterInfo& recruiter);
    // The price asked now: nothing until the tutorial's recruit has been hired.
    int PriceNow() const;
    void SquadPanel_OnRecruiterBuy();
};
