#include "game/menus/SettingsButtonsControl.h"

#include <algorithm>
#include <cmath>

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
    gm->eventManager->OnStartNewGameEvent.AddListener(this, &SettingsButtonsControl::OnNewGame);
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

void SettingsButtonsControl::OnNewGame() {
    // The night took the strip away; a new game is a new morning. The tutorial keeps it away.
    if (!gm->isFirstRun) SlideShow();
}

void SettingsButtonsControl::OnDrag(engine::ui::PointerEventData& e) {
    auto* rect = GetComponent<engine::ui::RectTransform>();
    if (!rect || !std::isfinite(e.position.y)) return;
    // A pointer held past the window's edge goes on reporting: the strip stops at the edge, or
    // it would be out of reach for the rest of the session.
    const engine::ui::Rect area = rect->ParentRect();
    const float height = rect->WorldRect().height;
    const float low = area.y + height * rect->pivot.y;
    const float high = area.yMax() - height * (1 - rect->pivot.y);
    const float y = low <= high ? std::clamp(e.position.y, low, high) : area.center().y;
    rect->MoveCanvasY(y, SlideTime);
}

void SettingsButtonsControl::OnSettingsClick() { gm->dialogControl->ShowSettings(); }
void SettingsButtonsControl::OnHelpClick() { gm->dialogControl->ShowHelp(); }
