/*
 * Fills a two-button offer and routes its clicks. A Show call stores the price and ad unit, binds
 * the coin button and opens the panel; a click then closes it through the container. The answer
 * goes to _requestSource, which is this panel, so it comes back to ReturnDialogResult.
 */
#include "game/ui/RewardedDialogPanel.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/DialogControl.h"

void RewardedDialogPanel::Initialize() {
    DialogPanel::Initialize();
    // Clearing first keeps a repeated Initialize from binding the handler twice, which would
    // answer one click twice.
    btn_ads->onClick.RemoveAllListeners();
    btn_ads->onClick.AddListener(this, &RewardedDialogPanel::OnCancelClick);
    btn_coins->onClick.RemoveAllListeners();
    btn_coins->onClick.AddListener(this, &RewardedDialogPanel::OnOkClick);
}

void RewardedDialogPanel::ShowAdsCoinsMessage(AdUnitType adUnit, int price) {
    ShowBtns();
    HideICO();
    _price = price;
    _adUnit = adUnit;
    _requestSource = this;
    Price->text = std::to_string(price);
    StoreCaption->SetEnabled(false);
    CoinCaption->SetEnabled(true);
    Price->SetEnabled(true);
    CoinIcon->SetEnabled(true);
    // The store variant binds this same button to OnStoreClick, so the OK handler has to be put
    // back here.
    btn_coins->onClick.RemoveAllListeners();
    btn_coins->onClick.AddListener(this, &RewardedDialogPanel::OnOkClick);
    // Readiness is read once per opening; an ad that loads while the panel is open does not enable
    // the button.
    btn_ads->interactable = AdReady();
    Show();
}

void RewardedDialogPanel::ShowAdsStoreMessage(AdUnitType adUnit, int price) {
    ShowBtns();
    HideICO();
    Message->text = "You don't have enough coins.";
    _price = price;
    _adUnit = adUnit;
    _requestSource = this;
    btn_coins->onClick.RemoveAllListeners();
    btn_coins->onClick.AddListener(this, &RewardedDialogPanel::OnStoreClick);
    btn_coins->interactable = true;
    StoreCaption->SetEnabled(true);
    CoinCaption->SetEnabled(false);
    Price->SetEnabled(false);
    CoinIcon->SetEnabled(false);
    btn_ads->interactable = AdReady();
    Show();
}

void RewardedDialogPanel::OnOkClick() {
    try {
        _parent->ClosePanel(*this);
        if (_requestSource) _requestSource->ReturnDialogResult(true);
    } catch (const std::exception& e) {
        engine::Debug::Log(std::string("[Dialog.OnOkClick]  error = ") + e.what());
    }
}

void RewardedDialogPanel::OnCancelClick() {
    try {
        // Closing comes before the answer, so the video is requested after the panel is closed; if
        // closing throws, no answer is sent.
        _parent->ClosePanel(*this);
        if (_requestSource) _requestSource->ReturnDialogResult(false);
    } catch (const std::exception& e) {
        engine::Debug::Log(std::string("[Dialog.OnCancelClick]  error = ") + e.what());
    }
}

void RewardedDialogPanel::OnStoreClick() {
    try {
        _parent->ClosePanel(*this);
    } catch (const std::exception& e) {
        engine::Debug::Log(std::string("[Dialog.OnOkClick]  error = ") + e.what());
    }
}

void RewardedDialogPanel::ReturnDialogResult(bool isCoins) {
    if (!isCoins) links.showRewarded(_adUnit);
}

void RewardedDialogPanel::ShowBtns() {
    ShowNoBtn();
    ShowYesBtn();
}
void RewardedDialogPanel::ShowNoBtn() { btn_ads->gameObject->SetActive(true); }
void RewardedDialogPanel::ShowYesBtn() { btn_coins->gameObject->SetActive(true); }
void RewardedDialogPanel::HideICO() { ICO->gameObject->SetActive(false); }

// The hook must be set before either Show call: an empty std::function throws
// std::bad_function_call, which leaves the panel unopened.
bool RewardedDialogPanel::AdReady() const { return links.adReady(); }
