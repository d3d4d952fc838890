#include "game/menus/GameTimeControl.h"

#include "game/survival/BoardLinks.h"

namespace {
// The two icons of the content lookup, by name.
constexpr const char* kPauseSprite = "pause";
constexpr const char* kPlaySprite = "play";
}  // namespace

void GameTimeControl::Initialize() {
    MenuButtonControl::Initialize();
    btnImage.object = gameObject;
    auto& events = *gm->eventManager;
    events.OnPlay.AddListener(this, &GameTimeControl::SetState);
    events.OnStop.AddListener(this, &GameTimeControl::SetState);
    SetState();
}

void GameTimeControl::SetState() {
    if (gm->GetState() == GameState::TimeIsOn) {
        btnImage.sprite = kPauseSprite;
        _btn.SetOnClick([this] { OnPause(); });
    } else {
        btnImage.sprite = kPlaySprite;
        _btn.SetOnClick([this] { OnPlay(); });
    }
}

void GameTimeControl::OnPlay() {
    if (gm->isFirstRun) {
        FEN_TRY(gm->tutorial.get(), OnPlayClick());
        SetInActive();
    }
    gm->SetOnPlay();
}

void GameTimeControl::OnPause() { gm->SetOnPause(); }
