#pragma once
// The offer of a reward for a rewarded video or for coins. It lives under the dialog container
// and is initialised with the other panels, but nothing in the game opens it. It is its own
// requester: the video button answers "cancel", which asks the advertising manager for the
// video; the coin button answers "OK", which grants nothing.
#include <string>

#include "engine/core/Object.h"
#include "game/core/GameManager.h"
#include "game/core/IDialogResult.h"
#include "game/ui/DialogLinks.h"
#include "game/ui/DialogPanel.h"

namespace engine::ui {
class Text;
class Image;
class Button;
}  // namespace engine::ui

class RewardedDialogPanel : public DialogPanel, public IDialogResult {
public:
    engine::Ref<engine::ui::Text> Price;
    engine::Ref<engine::ui::Text> CoinCaption;
    engine::Ref<engine::ui::Text> StoreCaption;
    engine::Ref<engine::ui::Image> CoinIcon;
    engine::Ref<engine::ui::Text> Message;
    engine::Ref<engine::ui::Image> ICO;
    engine::Ref<engine::ui::Button> btn_coins;
    engine::Ref<engine::ui::Button> btn_ads;
    // The ad layer (set by the scene's interface builder).
    RewardedLinks links;

    void Initialize() override;
    void ShowAdsCoinsMessage(AdUnitType adUnit, int price);
    void ShowAdsStoreMessage(AdUnitType adUnit, int price);
    void OnCancelClick();
    // false (the video button): show the rewarded video for the offered reward.
    void ReturnDialogResult(bool isCoins) override;

    int GetPrice() const { return _price; }

private:
    void OnOkClick();
    void OnStoreClick();
    void ShowBtns();
    void ShowNoBtn();
    void ShowYesBtn();
    void HideICO();
    bool AdReady() const;

    int _price = 0;
    AdUnitType _adUnit = AdUnitType::LOAD;
};
