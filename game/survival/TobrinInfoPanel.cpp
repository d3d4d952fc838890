/*
 * Shows the hero's stats and turns clicks into upgrades, reading the numbers from the hero again
 * after each upgrade click instead of keeping copies.
 */
#include "game/survival/TobrinInfoPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/NumberText.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/TobrinControl.h"
#include "game/ui/DialogControl.h"

void TobrinInfoPanel::Initialize() {
    DialogPanel::Initialize();
    _tobrin = gm->mainBoard->tobrin;
    // Clearing first keeps a repeated Initialize from stacking handlers, which would spend two
    // points on one click.
    btnPowerUp->onClick.RemoveAllListeners();
    btnPowerUp->onClick.AddListener(this, &TobrinInfoPanel::OnPowerUp);
    btnSpeedUp->onClick.RemoveAllListeners();
    btnSpeedUp->onClick.AddListener(this, &TobrinInfoPanel::OnSpeedUp);
    Accept->onClick.RemoveAllListeners();
    Accept->onClick.AddListener(this, &TobrinInfoPanel::OnAccept);
    UpdateUI();
}

void TobrinInfoPanel::ShowInfo() {
    UpdateUI();
    Show();
}

void TobrinInfoPanel::UpdateUI() {
    freeSkillPointValue->text = std::to_string(_tobrin->GetFreeSkillPoints());
    powerValue->text = std::to_string(_tobrin->GetPower());
    speedValue->text = ShortestText(_tobrin->GetSpeed());
}

void TobrinInfoPanel::OnPowerUp() {
    // Without free points nothing changes; with 2 points and power 5 the panel then reads 1 and 6.
    _tobrin->PowerUp();
    UpdateUI();
}

void TobrinInfoPanel::OnSpeedUp() {
    _tobrin->SpeedUp();
    UpdateUI();
}

void TobrinInfoPanel::OnAccept() {
    _parent->ClosePanel(*this);
    // On a first run the callback must be set by now, as calling an empty std::function throws.
    if (gm->isFirstRun) tutorialAfterUpdate();
}
