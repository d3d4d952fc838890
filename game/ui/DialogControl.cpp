/*
 * Opens and closes the window container over the game. Each opening method first has a panel
 * filled, directly or through a function in links, and then calls Show to fade the container in.
 * Hide only starts the fade out; Update moves the shared alpha frame by frame and switches the
 * object off at zero. Initialize wires the panels and the click events.
 */
#include "game/ui/DialogControl.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/GameSettingsView.h"
#include "game/ui/RewardedDialogPanel.h"

namespace {
// A panel whose subsystem has not linked it yet is left out of the start-up, so that the
// other windows still work; showing it fails clearly.
template <class P>
bool Linked(const engine::Ref<P>& panel, const char* name) {
    if (panel) return true;
    engine::Debug::LogWarning(std::string("[DialogControl] no panel linked for ") + name);
    return false;
}
}  // namespace

void DialogControl::Initialize() {
    // A second call would register the click listeners again.
    if (isInitialized) return;
    SetGameManagerLink();
    isInitialized = true;

    if (Linked(rewardedMessage, "rewardedMessage")) rewardedMessage->Initialize();
    if (Linked(tobrinInfoPanel, "tobrinInfoPanel")) links.initializeTobrinInfo();
    if (Linked(campInfoPanel, "campInfoPanel")) links.initializeCampInfo();
    if (Linked(settings, "settings")) settings->Initialize();
    if (Linked(messages, "messages")) links.initializeMessages();

    OnCancelClickEvent.AddListener(this, &DialogControl::Hide);
    OnOkClickEvent.AddListener(this, &DialogControl::Hide);
    OnContinueClickEvent.AddListener(this, &DialogControl::OnNewGameEvent);
    OnPromoClickEvent.AddListener(this, &DialogControl::Hide);
}

void DialogControl::ShowEndGame(const std::string& message) {
    links.showEndGame(message);
    Show();
}

void DialogControl::ShowNewDay(int daysCount, const std::string& tip) {
    // The tip follows the full stop directly, so it must bring its own space or line break: 3 and
    // " Rest" give "3 nights \n left. Rest".
    links.showEndDay(std::to_string(daysCount) + " nights \n left." + tip);
    Show();
}

void DialogControl::ShowTobrinInfoPanel() {
    links.showInfo();
    Show();
}

void DialogControl::ShowCampInfo() {
    links.showCampPanel();
    Show();
}

void DialogControl::ShowSettings() {
    settings->ShowSettings();
    Show();
}

void DialogControl::ShowHelp() {
    links.showHelp();
    Show();
}

void DialogControl::ShowError(const std::string&) { Show(); }

void DialogControl::ShowInAppReview() { Show(); }

void DialogControl::Hide() {
    SetAlpha(1);
    inFadeOut = true;
}

// Hides the panel before looking for open ones, so with another window still open the container
// stays up.
void DialogControl::ClosePanel(GameComponent& panel) {
    panel.Hide();
    if (!AnyPanelOpen()) Hide();
}

bool DialogControl::AnyPanelOpen() const {
    for (auto& child : PanelParent()->children()) {
        // The dim layer is skipped by identity; other children count only if active and carrying a
        // GameComponent.
        if (!child->activeSelf() || child.get() == blackOutPanel.get()) continue;
        if (child->GetComponent<GameComponent>()) return true;
    }
    return false;
}

void DialogControl::Show() {
    gameObject->SetActive(true);
    SetAlpha(0);
    // A fade out still running would take off in each Update what the fade in adds.
    inFadeOut = false;
    inFadeIn = true;
}

void DialogControl::BlackOut(bool inPause) {
    if (blackOutPanel) blackOutPanel->SetActive(inPause);
    if (inPause)
        Show();
    else
        Hide();
}

void DialogControl::Update() {
    // Scaled by frame time: at a fadeSpeed of 2, a full fade lasts about half a second at any
    // frame rate.
    float step = engine::Time::deltaTime() * fadeSpeed;
    if (inFadeIn && Alpha() <= 1) {
        SetAlpha(Alpha() + step);
        if (Alpha() >= 1) inFadeIn = false;
    }
    if (inFadeOut && Alpha() >= 0) {
        SetAlpha(Alpha() - step);
        if (Alpha() == 0) {
            inFadeOut = false;
            gameObject->SetActive(false);
        }
    }
}

void DialogControl::OnHideComplete() { gameObject->SetActive(false); }

float DialogControl::Alpha() const { return canvas->alpha(); }

void DialogControl::SetAlpha(float a) { canvas->SetAlpha(a); }
