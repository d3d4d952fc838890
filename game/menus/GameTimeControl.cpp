#include "game/menus/GameTimeControl.h"

#include "engine/core/GameObject.h"
#include "game/survival/BoardLinks.h"

namespace {
// The two icons, by sprite name, while the content lookup has none to hand out.
constexpr const char* kPauseSprite = "icon_pause";
constexpr const char* kPlaySprite = "icon_play";
}  // namespace

void GameTimeControl::Initialize() {
    MenuButtonControl::Initialize();
    // The second image from the button's own object down: the first is the button's face.
    auto images = gameObject->GetComponentsInChildren<engine::ui::Image>(true);
    btnImage = images.size() > 1 ? images[1] : nullptr;
    auto& events = *gm->eventManager;
    events.OnPlay.AddListener(this, &GameTimeControl::SetState);
    events.OnStop.AddListener(this, &GameTimeControl::SetState);
    SetState();
}

void GameTimeControl::SetState() {
    if (gm->GetState() == GameState::TimeIsOn) {
        if (btnImage) btnImage->sprite = FEN_TRY_OR(gm->contentManager.get(), GetPauseSprite(), std::string(kPauseSprite));
        _btn->onClick.RemoveAllListeners();
        _btn->onClick.AddListener(this, &GameTimeControl::OnPause);
    } else {
        if (btnImage) btnImage->sprite = FEN_TRY_OR(gm->contentManager.get(), GetPlaySprite(), std::string(kPlaySprite));
        _btn->onClick.RemoveAllListeners();
        _btn->onClick.AddListener(this, &GameTimeControl::OnPlay);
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
