#pragma once
// Placeholder: the class exists so the start-up chain can call it; its own issue builds it.
// StartTutorial already shows and initialises the main board in tutorial mode, so a first run
// reaches a playable board; the guided steps themselves are not built.
#include <string>

#include "engine/core/Sequence.h"
#include "game/core/GameComponent.h"

class TutorialControl : public GameComponent {
public:
    // Rings of fog lifted around the camp at the start: the whole tutorial map.
    static constexpr int kOpenRadius = 7;
    static constexpr float kFogSettleSeconds = 1.0f;

    void Initialize();
    void StartTutorial();
    // Hooks where the guided steps move on; they do nothing until the steps exist.
    void AfterTobrinUpdate() {}
    void OnTobrinPanel() {}
    void OnPlayClick() {}
    // The end of the first night: tutorial mode ends and the menu is unlocked.
    void AfterNight();
    void AfterBattle() {}
    void SelectTree() {}
    void SelectAnimal() {}
    void ReturnToBase() {}

private:
    engine::Sequence LiftFog();
};
