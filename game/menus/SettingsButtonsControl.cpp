/*
 * Slides the settings strip away and back along x around a home position stored at initialisation.
 * OnNight and OnNewDay trigger the slides, and the end of a slide away switches the strip off. The
 * two buttons open their dialogs, and a drag changes the strip's height.
 */
#include "game/menus/SettingsButtonsControl.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/ui/DialogControl.h"

void SettingsButtonsControl::Initialize() {
    SetGameManagerLink();
    btnHelp->onClick.RemoveAllListeners();
    btnHelp->onClick.AddListener(this, &SettingsButtonsControl::OnHelpClick);
    btnSettings->onClick.RemoveAllListeners();
    btnSettings->onClick.AddListener(this, &SettingsButtonsControl::OnSettingsClick);
    _startPosition = gameObject->localPosition;
    gm->eventManager->OnNight.AddListener(this, &SettingsButtonsControl::SlideHide);
    gm->eventManager->OnNewDay.AddListener(this, &SettingsButtonsControl::SlideShow);
    // Needs the position stored above: from a start x of 100 the strip goes to -150, and it stays
    // away until OnNewDay.
    if (gm->isFirstRun) SlideHide();
}

void SettingsButtonsControl::SlideHide() {
    engine::GameObject* strip = gameObject;
    // The handle is kept so that SlideShow can cancel the slide together with its callback.
    _hide = engine::Tweens::LocalMoveX(strip, _startPosition.x - SlideOffset, SlideTime).OnComplete([strip] {
        strip->SetActive(false);
    });
}

void SettingsButtonsControl::SlideShow() {
    // A slide away still under way would put the strip out when it ends.
    _hide.Kill();
    gameObject->SetActive(true);
    engine::Tweens::LocalMoveX(gameObject, _startPosition.x, SlideTime);
}

void SettingsButtonsControl::OnDrag(engine::ui::PointerEventData& e) {
    if (auto* rect = GetComponent<engine::ui::RectTransform>()) rect->MoveCanvasY(e.position.y, SlideTime);
}

void SettingsButtonsControl::OnSettingsClick() { gm->dialogControl->ShowSettings(); }
void SettingsButtonsControl::OnHelpClick() { gm->dialogControl->ShowHelp(); }
