#pragma once
// The fade overlay: a shadow (a canvas group) with a logo that fades in and out, on its own or
// while one panel is swapped for another behind it. Every fade activates the overlay; the
// overlay deactivates itself at the end of the fade's sequence, wherever the alpha stands then.
// Starting a fade does not stop one already running.
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameComponent.h"

class PanelControl;

class UIAnimationControl : public GameComponent {
public:
    engine::Ref<engine::GameObject> fadePanel;
    engine::Ref<engine::ui::CanvasGroup> shadowPanel;
    float pauseTime = 0;
    float shadowPauseTime = 0;
    int fadeSpeed = 0;  // alpha per second
    engine::Ref<engine::ui::Image> logo;
    engine::Ref<PanelControl> _hidedPanel;
    engine::Ref<PanelControl> _showedPanel;
    bool inFadeIn = false;
    bool inFadeOut = false;

    // Once: links the GameManager and fixes the frame rate and orientation.
    void Initialize();
    void ShadowFadeIn();
    void ShadowFadeOut();
    // Fades in, hides `parent`, fades out and shows `rabbit`.
    void FadeInFadeOut(PanelControl* parent, PanelControl* rabbit);
    void FadeInFadeOutPanel(float pause);

    void Update() override;

private:
    void FadeIn();
    void FadeOut();
    void HideAnimationPanel();
    void SetLogoSize();
    void Open();
    engine::Sequence FadeInSequence(float pause);
    engine::Sequence FadeOutSequence(float pause);
    engine::Sequence FadeInAndOutSequence();
    engine::Sequence FadeInFadeOutPanelSequence(float pause);
    bool IsInitialized = false;
};
