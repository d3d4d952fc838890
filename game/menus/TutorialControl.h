#pragma once
// The guided first run (gm->tutorial): one message at a time on the tutorial layer, moving from
// step to step as the player does what the message asks (taps a tree, presses Play, lets the
// hero reach the camp, taps the rabbit, wins the battle, accepts the hero panel, survives the
// night), and unlocking the Play and hero buttons only when they are meant to be pressed. The
// start-up chain starts it on a first run; the ground, the play and hero buttons, the walker, the
// hero panel and the main board call its entry points, each only in tutorial mode. It ends after
// the first night: the layer goes, the menu is unlocked and tutorial mode is over.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameComponent.h"

class TutorialControl : public GameComponent {
public:
    // The area around the camp that step 2 lifts the fog from, in rings of cells.
    static constexpr int kOpenRadius = 3;
    // The message's fades and the pause between a step's message going and the next coming.
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kStepWaitSeconds = 0.6f;
    static constexpr float kBackFadeSeconds = 1.0f;
    static constexpr float kSecondStepDelay = 0.7f;

    static constexpr const char* kOpeningText =
        "There are monsters in the dark. \nKeep alive your little spark. \nFind some wood and don't be late.\n"
        "Darkness comes at Eight...";

    // Set in the scene: the tutorial layer over the board, the dark backdrop of the opening
    // message, the message, the opening message's button.
    engine::Ref<engine::GameObject> layer;
    engine::Ref<engine::ui::Image> back;
    engine::Ref<engine::ui::Text> message;
    engine::Ref<engine::ui::Button> btnNext;

    void StartTutorial();
    // A tap on an uncovered tree or oak: alternates the steps 3 and 4.
    void SelectTree();
    // A tap where the tutorial's animal stands.
    void SelectAnimal();
    // The play button's play action.
    void OnPlayClick();
    // The hero's route ended at the camp: the first time before step 6 shows it and pauses.
    void ReturnToBase();
    void AfterBattle();
    // The hero panel was accepted.
    void AfterTobrinUpdate();
    // The hero panel opens: the message makes way for it.
    void OnTobrinPanel();
    // The tutorial's night is over: the layer goes, every button is unlocked, tutorial mode ends.
    void AfterNight();
    // The game was lost during the tutorial: it ends the same way, so that a new game or the
    // replayed day that the player picks next is a normal game.
    void OnGameLost();

    // Moves to a step: its message comes after the current one has faded out.
    void NextStep(int step);
    // The text of a step; applies the step's effects on the buttons, counters and colour.
    std::string GetMessage(int step);

    int CurrentStep() const { return _curStep; }
    int NextTreeStep() const { return _curTree; }
    int NextPlayStep() const { return _curPlay; }
    int NextAnimalStep() const { return _curAnimal; }

private:
    void Initialize();
    // The opening message's button.
    void FirstStep();
    void OnNight();
    void EndTutorial();
    void ShowCanvas();
    void HideCanvas();
    engine::Sequence ShowStep();
    void SetMessageColor(float r, float g, float b, float a);

    int _curStep = 0;
    int _curTree = 3;
    int _curPlay = 5;
    int _curAnimal = 5;
};
