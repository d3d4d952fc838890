#pragma once
// The container of every modal window: a full-screen layer with a canvas group that fades in when
// a window is shown and fades out, then deactivates itself, when it is closed. Other parts never
// show a panel directly: they call a Show... operation, which lets the panel fill and activate
// itself and then fades the container in. Reached as gm->dialogControl; initialised once by the
// start-up chain ("DLG...").
//
// The panels of other subsystems are linked by their builders (messages, tobrinInfoPanel,
// campInfoPanel, help), their objects made children of PanelParent(). A panel left unlinked is
// skipped at initialisation; showing it fails with engine::NullReference.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/GameComponent.h"
#include "game/ui/DialogLinks.h"

namespace engine::ui {
class CanvasGroup;
}  // namespace engine::ui
class GameSettingsView;
class CampInfoControl;
class TobrinInfoPanel;
class HelpPanelControl;
class RewardedDialogPanel;
class MessageControl;
class IDialogResult;

class DialogControl : public GameComponent {
public:
    engine::Ref<GameSettingsView> settings;
    engine::Ref<CampInfoControl> campInfoPanel;
    engine::Ref<TobrinInfoPanel> tobrinInfoPanel;
    engine::Ref<HelpPanelControl> help;
    engine::Ref<RewardedDialogPanel> rewardedMessage;
    engine::Ref<MessageControl> messages;
    // The panels' calls (set by the scene's interface builder).
    DialogLinks links;

    // Raised by nothing in the game; the container hides on OK, cancel and promo.
    engine::Event OnOkClickEvent;
    engine::Event OnCancelClickEvent;
    engine::Event OnContinueClickEvent;
    engine::Event OnPromoClickEvent;

    // Scene configuration.
    engine::Ref<engine::GameObject> blackOutPanel;
    engine::Ref<engine::ui::CanvasGroup> canvas;
    float fadeSpeed = 4.0f;  // alpha per second of scaled time

    // Runs once; a second call returns at once.
    void Initialize();

    void ShowEndGame(const std::string& message);
    // The message panel gets daysCount + " nights \n left." + tip.
    void ShowNewDay(int daysCount, const std::string& tip);
    void ShowTobrinInfoPanel();
    void ShowCampInfo();
    void ShowSettings();
    void ShowHelp();
    // The text is not shown: the error panel is the error sink's own object.
    void ShowError(const std::string& errorText);
    void ShowInAppReview();
    // Alpha to 1, then the fade-out; the container deactivates when it reaches 0.
    void Hide() override;
    // A panel's own close: hides that panel, and the container only when no other window is
    // left open under it, so closing one window never takes another (the night's message) away.
    void ClosePanel(GameComponent& panel);
    // A window shows under the container: an active child that carries a component of the game
    // (the backdrop and black-out layers carry none).
    bool AnyPanelOpen() const;
    // The black layer over everything while inPause, with the container shown; else hidden.
    void BlackOut(bool inPause);

    // Activates the container at alpha 0 and fades it in, ending a fade-out under way.
    void Show() override;

    void Update() override;

    // Where panels are built.
    engine::GameObject* PanelParent() const { return gameObject; }
    bool IsInitialized() const { return isInitialized; }
    bool InFadeIn() const { return inFadeIn; }
    bool InFadeOut() const { return inFadeOut; }
    float Alpha() const;

private:
    void OnNewGameEvent() { Hide(); }
    void OnShowComplete() {}
    void OnHideComplete();
    void SetAlpha(float a);

    [[maybe_unused]] IDialogResult* requestSource = nullptr;  // read by nothing
    bool isInitialized = false;
    bool inFadeIn = false;
    bool inFadeOut = false;
};
