#include "game/menus/SettingsButtonsControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/survival/BoardLinks.h"

namespace {
float EaseOutQuad(float t) { return 1 - (1 - t) * (1 - t); }
}  // namespace

void SettingsButtonsControl::Initialize() {
    SetGameManagerLink();
    btnHelp.SetOnClick([this] { OnHelpClick(); });
    btnSettings.SetOnClick([this] { OnSettingsClick(); });
    _startPosition = gameObject->localPosition;
    gm->eventManager->OnNight.AddListener(this, &SettingsButtonsControl::SlideHide);
    gm->eventManager->OnNewDay.AddListener(this, &SettingsButtonsControl::SlideShow);
    if (gm->isFirstRun) SlideHide();
}

void SettingsButtonsControl::SlideHide() {
    float to = _startPosition.x - SlideOffset;
    if (!gameObject->activeInHierarchy()) {
        // Already away: nothing runs on an inactive strip, so it only takes its place.
        gameObject->localPosition.x = to;
        gameObject->SetActive(false);
        return;
    }
    StartSequence(MoveX(to, true, ++_xTicket));
}

void SettingsButtonsControl::SlideShow() {
    gameObject->SetActive(true);
    StartSequence(MoveX(_startPosition.x, false, ++_xTicket));
}

void SettingsButtonsControl::OnDrag(float worldY) { StartSequence(MoveY(worldY, ++_yTicket)); }

engine::Sequence SettingsButtonsControl::MoveX(float to, bool deactivateAtEnd, unsigned ticket) {
    float from = gameObject->localPosition.x;
    float t = 0;
    while (t < SlideTime) {
        co_await engine::NextFrame();
        if (ticket != _xTicket) co_return;
        t += engine::Time::deltaTime();
        gameObject->localPosition.x = engine::Lerp(from, to, EaseOutQuad(engine::Clamp01(t / SlideTime)));
    }
    if (deactivateAtEnd) gameObject->SetActive(false);
}

engine::Sequence SettingsButtonsControl::MoveY(float to, unsigned ticket) {
    float from = gameObject->GetPosition().y;
    float t = 0;
    while (t < SlideTime) {
        co_await engine::NextFrame();
        if (ticket != _yTicket) co_return;
        t += engine::Time::deltaTime();
        auto p = gameObject->GetPosition();
        p.y = engine::Lerp(from, to, EaseOutQuad(engine::Clamp01(t / SlideTime)));
        gameObject->SetPosition(p);
    }
}

void SettingsButtonsControl::OnSettingsClick() { FEN_TRY(gm->dialogControl.get(), ShowSettings()); }
void SettingsButtonsControl::OnHelpClick() { FEN_TRY(gm->dialogControl.get(), ShowHelp()); }
