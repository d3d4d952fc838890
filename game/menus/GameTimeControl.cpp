#include "game/menus/GameTimeControl.h"

#include "engine/core/GameObject.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/menus/TutorialControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/ui/ContentDeliveryManager.h"

namespace {
// The content lookup's icons; the built-in ones when a scene has none to hand out.
std::string Icon(ContentDeliveryManager* content, bool pause) {
    std::string sprite = content ? (pause ? content->GetPauseSprite() : content->GetPlaySprite()) : "";
    if (sprite.empty()) sprite = pause ? "icon_pause" : "icon_play";
    return sprite;
}
}  // namespace

void GameTimeControl::Initialize() {
    MenuButtonControl::Initialize();
    // The second image from the button's own object down: the first is the button's face.
    auto images = gameObject->GetComponentsInChildren<engine::ui::Image>(true);
    // With fewer than two images the button still works, and SetState just leaves out the icon.
    btnImage = images.size() > 1 ? images[1] : nullptr;
    auto& events = *gm->eventManager;
    events.OnPlay.AddListener(this, &GameTimeControl::SetState);
    events.OnStop.AddListener(this, &GameTimeControl::SetState);
    // Sets the first icon and replaces the OnClick listener bound by the base, without waiting for
    // an event.
    SetState();
}

void GameTimeControl::SetState() {
    if (gm->GetState() == GameState::TimeIsOn) {
        if (btnImage) btnImage->sprite = Icon(gm->contentManager.get(), true);
        _btn->onClick.RemoveAllListeners();
        _btn->onClick.AddListener(this, &GameTimeControl::OnPause);
    } else {
        if (btnImage) btnImage->sprite = Icon(gm->contentManager.get(), false);
        _btn->onClick.RemoveAllListeners();
        _btn->onClick.AddListener(this, &GameTimeControl::OnPlay);
    }
}

void GameTimeControl::OnPlay() {
    // A decided night (or battle) stays frozen until its message is answered; the press can
    // come in the moment before the message covers the button.
    if (gm->mainBoard && gm->mainBoard->AwaitsAnswer()) return;
    if (gm->isFirstRun) {
        gm->tutorial->OnPlayClick();
        SetInActive();
    }
    gm->SetOnPlay();
}

void GameTimeControl::OnPause() { gm->SetOnPause(); }
