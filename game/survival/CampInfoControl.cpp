/*
 * Fills the camp panel from the board's wood, camp and hero, and turns its button clicks into
 * purchases paid in wood. ShowCampPanel recomputes captions and buttons through UpdateUI before
 * the panel appears. A click on fire or axe goes to the wood's Buy with a callback that grants the
 * goods, and UpdateUI runs again when Buy returns true.
 */
#include "game/survival/CampInfoControl.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/survival/CampControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/TobrinControl.h"
#include "game/survival/WoodControl.h"
#include "game/tuning/RemoteConfigManager.h"

void CampInfoControl::Initialize() {
    DialogPanel::Initialize();
    // Each button is cleared before it is wired, so a second Initialize leaves one handler; with
    // two, a single click would buy twice.
    _btnFireUp->onClick.RemoveAllListeners();
    _btnFireUp->onClick.AddListener(this, &CampInfoControl::OnFireUp);
    _btnBuyAxe->onClick.RemoveAllListeners();
    _btnBuyAxe->onClick.AddListener(this, &CampInfoControl::OnAxeBuyClick);
    _btnBuyBow->onClick.RemoveAllListeners();
    _btnBuyBow->onClick.AddListener(this, &CampInfoControl::OnBowBuyClick);
    _btnBuyRope->onClick.RemoveAllListeners();
    _btnBuyRope->onClick.AddListener(this, &CampInfoControl::OnRopeBuyClick);
    _btnClose->onClick.RemoveAllListeners();
    _btnClose->onClick.AddListener(this, &CampInfoControl::Close);
}

void CampInfoControl::Close() { OnClose(); }

void CampInfoControl::ShowCampPanel() {
    // Done before Show because nothing here listens for wood changes: the button states are those
    // of the last UpdateUI.
    UpdateUI();
    Show();
}

void CampInfoControl::UpdateUI() {
    auto& board = *gm->mainBoard;
    int level = board.camp->GetLevel();
    int wood = board.wood->Quantity;
    int firePrice = RemoteConfigManager::GetFireUpPrice();
    _fireLevelText->text = "Level: " + std::to_string(level);
    _fireLevelPrice->text = std::to_string(firePrice);
    // With a price of 20, wood 20 enables the button and 19 does not; at the top level it stays
    // disabled whatever the wood.
    _btnFireUp->interactable = level < RemoteConfigManager::GetCampMaxLevel() && wood >= firePrice;
    _AxePriceText->text = std::to_string(RemoteConfigManager::GetAxePrice());
    _RopePriceText->text = std::to_string(RemoteConfigManager::GetRopePrice());
    _BowPriceText->text = std::to_string(RemoteConfigManager::GetBowPrice());
    bool hasAxe = board.tobrin->HasAxe();
    _btnBuyAxe->interactable = wood >= RemoteConfigManager::GetAxePrice() && !hasAxe;
    _btnBuyBow->interactable = !board.tobrin->HasBow();
    _btnBuyRope->interactable = !board.tobrin->HasRope();
}

void CampInfoControl::OnFireUp() {
    auto& board = *gm->mainBoard;
    // The level is tested first so nothing is spent at the top level.
    if (board.camp->GetLevel() < RemoteConfigManager::GetCampMaxLevel() &&
        board.wood->Buy(RemoteConfigManager::GetFireUpPrice(), [&board] { board.camp->LevelUp(); }))
        UpdateUI();
}

void CampInfoControl::OnAxeBuyClick() {
    auto& board = *gm->mainBoard;
    // The lambda captures the board object itself through the reference, not a copy.
    if (board.wood->Buy(RemoteConfigManager::GetAxePrice(), [&board] { board.tobrin->Axe(); })) UpdateUI();
}

// What a bow or a rope should do is not decided yet: the entries buy nothing.
void CampInfoControl::OnBowBuyClick() {}
void CampInfoControl::OnRopeBuyClick() {}
