#pragma once
// Placeholder: the class exists so the start-up chain can call it; its own issue builds it.
// StartTutorial already shows and initialises the main board in tutorial mode, so a first run
// reaches a playable board; the guided steps themselves are not built.
#include <string>

#include "game/core/GameComponent.h"

class TutorialControl : public GameComponent {
public:
    void Initialize();
    void StartTutorial();
    // Hooks where the guided steps move on; they do nothing until the steps exist.
    void AfterTobrinUpdate() {}
    void OnTobrinPanel() {}
    void OnPlayClick() {}
    void AfterNight() {}
    void AfterBattle() {}
    void SelectTree() {}
    void SelectAnimal() {}
    void ReturnToBase() {}
};
