/*
 * Splits a fade between two mechanisms: sequences decide when each phase begins, and Update moves
 * the shadow's alpha while inFadeIn or inFadeOut is set. Neither waits for the other, so a pause
 * has to cover 1 / fadeSpeed seconds for a phase to complete; at fadeSpeed 2 that is 0.5 s. Every
 * sequence ends in HideAnimationPanel, which switches the overlay off.
 */
#include "game/ui/UIAnimationControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/ui/PanelControl.h"

void UIAnimationControl::Initialize() {
    if (IsInitialized) return;
    SetGameManagerLink();
    gm->SetFrameRate();
    inFadeIn = false;
    inFadeOut = false;
    // Set last, so an exception above leaves the next call free to try again.
    IsInitialized = true;
}

void UIAnimationControl::Open() {
    gameObject->SetActive(true);
    engine::Require(fadePanel.get(), "fadePanel").SetActive(true);
    // A flag left from an earlier fade would let Update go on changing the alpha during the
    // opening pause.
    inFadeIn = false;
    inFadeOut = false;
}

void UIAnimationControl::ShadowFadeIn() {
    Open();
    shadowPanel->SetAlpha(0);
    SetLogoSize();
    StartSequence(FadeInSequence(shadowPauseTime));
}

void UIAnimationControl::ShadowFadeOut() {
    Open();
    shadowPanel->SetAlpha(1);
    SetLogoSize();
    StartSequence(FadeOutSequence(shadowPauseTime));
}

void UIAnimationControl::FadeInFadeOut(PanelControl* parent, PanelControl* rabbit) {
    gameObject->SetActive(true);
    engine::Require(fadePanel.get(), "fadePanel").SetActive(true);
    _hidedPanel = parent;
    _showedPanel = rabbit;
    inFadeIn = false;
    inFadeOut = false;
    StartSequence(FadeInAndOutSequence());
}

void UIAnimationControl::FadeInFadeOutPanel(float pause) {
    gameObject->SetActive(true);
    engine::Require(fadePanel.get(), "fadePanel").SetActive(true);
    _hidedPanel = nullptr;
    _showedPanel = nullptr;
    inFadeIn = false;
    inFadeOut = false;
    StartSequence(FadeInFadeOutPanelSequence(pause));
}

void UIAnimationControl::Update() {
    auto& shadow = *shadowPanel;
    float dt = engine::Time::deltaTime();
    if (inFadeIn && shadow.alpha() <= 1) {
        shadow.SetAlpha(shadow.alpha() + dt * fadeSpeed);
        if (shadow.alpha() >= 1) inFadeIn = false;
    }
    if (inFadeOut && shadow.alpha() >= 0) {
        shadow.SetAlpha(shadow.alpha() - dt * fadeSpeed);
        // The group clamps at 0, so the fade-out ends exactly there.
        if (shadow.alpha() == 0) inFadeOut = false;
    }
}

void UIAnimationControl::FadeIn() {
    shadowPanel->SetAlpha(0);
    inFadeIn = true;
    // The two flags exclude each other; with both set, Update would add and subtract the same
    // amount in one frame.
    inFadeOut = false;
}

void UIAnimationControl::FadeOut() {
    shadowPanel->SetAlpha(1);
    inFadeIn = false;
    inFadeOut = true;
}

void UIAnimationControl::HideAnimationPanel() {
    shadowPanel->SetAlpha(0);
    gameObject->SetActive(false);
}

void UIAnimationControl::SetLogoSize() {
    // An unset preference counts as 0 and gives the 300 side.
    float side = engine::PlayerPrefs::GetInt("_Orientation", 0) != 0 ? 350.0f : 300.0f;
    auto* rt = engine::Require(logo.get(), "logo").gameObject->GetComponent<engine::ui::RectTransform>();
    engine::Require(rt, "logo rect").sizeDelta = {side, side};
}

// The two shadow fades share their steps; they differ only in the alpha they start from.
engine::Sequence UIAnimationControl::FadeInSequence(float pause) {
    co_await engine::Wait(pause);
    FadeOut();
    co_await engine::Wait(pause);
    HideAnimationPanel();
}

engine::Sequence UIAnimationControl::FadeOutSequence(float pause) {
    co_await engine::Wait(pause);
    FadeOut();
    co_await engine::Wait(pause);
    HideAnimationPanel();
}

engine::Sequence UIAnimationControl::FadeInAndOutSequence() {
    FadeIn();
    co_await engine::Wait(pauseTime);
    // The swap is spread over the fade. With pauseTime 1, the old panel hides at 1 s, the fade-out
    // starts at 2 s and the new panel appears at 2.2 s. Both pointers are read when their step
    // runs, not when the fade starts, so they must stay valid until the end.
    _hidedPanel->Hide();
    co_await engine::Wait(pauseTime);
    FadeOut();
    co_await engine::Wait(pauseTime / 5);
    _showedPanel->Show();
    // Comes last because it deactivates the object that this sequence runs on.
    HideAnimationPanel();
}

engine::Sequence UIAnimationControl::FadeInFadeOutPanelSequence(float pause) {
    FadeIn();
    co_await engine::Wait(pause);
    FadeOut();
    co_await engine::Wait(pause / 5);
    HideAnimationPanel();
}
