/*
 * Drives the first-run tutorial as a machine of numbered steps. StartTutorial shows the opening
 * text, FirstStep fades it out into step 2, and after that calls such as SelectTree, OnPlayClick
 * or AfterBattle choose the next step. NextStep records and reports the step, and ShowStep swaps
 * the text after a wait by asking GetMessage. GetMessage also locks buttons and sets _curPlay and
 * _curAnimal, which decide where the next press or selection leads. EndTutorial unlocks the board
 * and clears isFirstRun.
 */
#include "game/menus/TutorialControl.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/menus/GameControls.h"
#include "game/menus/GameTimeControl.h"
#include "game/menus/MenuControl.h"
#include "game/menus/TobrinGameControl.h"
#include "game/services/AnalyticsManager.h"
#include "game/survival/MainBoardControl.h"
#include "game/tuning/RemoteConfigManager.h"
#include "game/world/GroundControl.h"
#include "game/world/NightControl.h"

namespace {
// The analytics step numbers of the start and the end.
constexpr int kStartReport = -1;
// Negative, so neither report can be mistaken for one of the positive step numbers.
constexpr int kEndReport = -2;
// The step of the night: Play after the hero panel, and the night itself.
constexpr int kNightStep = 11;

MenuButtonControl* Play(GameManager& gm) { return gm.menu->controls->btnPlay.get(); }
MenuButtonControl* Hero(GameManager& gm) { return gm.menu->controls->btnTobrin.get(); }
}  // namespace

void TutorialControl::Initialize() {
    SetGameManagerLink();
    btnNext->onClick.RemoveAllListeners();
    btnNext->onClick.AddListener(this, &TutorialControl::FirstStep);
    auto& events = *gm->eventManager;
    // Subscribed before the board initialises, so the night step comes before the night's
    // other listeners.
    events.OnNight.RemoveListener(this, &TutorialControl::OnNight);
    // Removed first and then added, so a second Initialize, such as the one in StartTutorial,
    // leaves a single subscription.
    events.OnNight.AddListener(this, &TutorialControl::OnNight);
    if (gm->isFirstRun) engine::Debug::Log("Start TUTORIAL");
}

void TutorialControl::StartTutorial() {
    Initialize();
    _curStep = 1;
    gm->analyticsManager->Tutorial(kStartReport);
    back->gameObject->SetActive(true);
    // FirstStep fades the backdrop to 0, so a new start has to restore its alpha.
    back->color.a = 1;
    btnNext->gameObject->SetActive(true);
    message->text = kOpeningText;
    gm->mainBoard->Load();
    ShowCanvas();
}

void TutorialControl::FirstStep() {
    // Hidden before the fades begin, so a second press cannot start the sequence again.
    btnNext->gameObject->SetActive(false);
    engine::Tweens::NewSequence()
        .Append(message->Fade(0, kFadeSeconds))
        .Append(back->Fade(0, kBackFadeSeconds))
        .SetTarget(this)
        .OnComplete([this] {
            back->gameObject->SetActive(false);
            // The first run starts with the clock stopped but the game marked running, which
            // would make the first press of Play a pause: mark it stopped before the board shows.
            if (gm->GetState() == GameState::TimeIsOn) gm->SetOnPause();
            NextStep(2);
        });
}

void TutorialControl::NextStep(int step) {
    // Set before the sequence starts, because ShowStep reads _curStep after its wait instead of
    // taking the step as an argument.
    _curStep = step;
    gm->analyticsManager->Tutorial(step);
    // Step 2 skips ShowStep: FirstStep has already faded the message out, so the text can be set
    // at once and only its fade-in is delayed.
    if (step == 2) {
        gm->mainBoard->nightCover->OpenArea(kOpenRadius);
        message->text = GetMessage(2);
        message->Fade(1, kFadeSeconds).SetDelay(kSecondStepDelay);
        return;
    }
    StartSequence(ShowStep());
}

engine::Sequence TutorialControl::ShowStep() {
    // The wait gives this fade time to finish; a wait shorter than kFadeSeconds would swap the
    // text while the old one still shows.
    message->Fade(0, kFadeSeconds);
    co_await engine::Wait(kStepWaitSeconds);
    // The step current now: a step that came during the wait replaces the one that started it.
    message->text = GetMessage(_curStep);
    message->Fade(1, kFadeSeconds);
}

void TutorialControl::SetMessageColor(float r, float g, float b, float a) { message->color = {r, g, b, a}; }

// More than a lookup: it also applies the step's button locks, colours and follow-up steps, and
// step 5 spawns an animal. Calling it just to read a text would change the tutorial's state.
std::string TutorialControl::GetMessage(int step) {
    GameManager& g = *gm;
    switch (step) {
        case 2: return "This is Tobrin.\nThis is the Camp.\n Tobrin has to light the fire.\n \n[Select tree]";
        case 3:
            Play(g)->SetActive();
            // The next press of Play leads to step 5.
            _curPlay = 5;
            return "You see the Path\nand the path duration markers. \n \n[Push the Play button]";
        case 4:
            Play(g)->SetInActive();
            return "If Tobrin doesn't have a target\nhe's not going anywhere. \n \n[Select tree]";
        case 5:
            g.mainBoard->ground->SpawnTutorialAnimal();
            return "Tobrin went on his way.\n Chopping trees takes time.";
        case 6:
            // The next animal selection leads to step 7, which sets this back to 6, so further
            // selections alternate between the two.
            _curAnimal = 7;
            Play(g)->SetInActive();
            return "Now the fire gives light!.\n But Tobrin needs food.\n \n[Select Rabbit]";
        case 7:
            Play(g)->SetActive();
            _curPlay = 8;
            _curAnimal = 6;
            return "Without food Tobrin will be dead in " +
                   std::to_string(RemoteConfigManager::GetStarveHoursAmount()) + " hours." +
                   "\n Rabbits are good for hunting.\n \n[Push the Play button]";
        // The empty text also hides the band, whose alpha TutorialBand sets to 0 when there is no
        // message.
        case 8: SetMessageColor(0, 0, 0, 1); return "";
        case 9:
            SetMessageColor(0, 0, 0, 1);
            Hero(g)->SetActive();
            Play(g)->SetInActive();
            return "Tobrin gets a skill point! \n Stamina increases attack and capacity.\n Agility increases speed and "
                   "evasion. \n \n [Press the Tobrin button]";
        case 10:
            SetMessageColor(0, 0, 0, 1);
            Hero(g)->SetInActive();
            Play(g)->SetActive();
            _curPlay = kNightStep;
            return "The night is coming! \n Tobrin has to be back at camp by 20:00 \n \n [Press the Play button]";
        case kNightStep:
            SetMessageColor(1, 1, 1, 1);
            Hero(g)->SetInActive();
            Play(g)->SetInActive();
            g.analyticsManager->Tutorial(kEndReport);
            return "";
        default: return "";
    }
}

void TutorialControl::SelectTree() {
    NextStep(_curTree);
    // The step is taken before the change. From 3 the value goes to 4 and from 4 back to 3, so
    // repeated calls alternate between the path step and the no-target step; a higher value counts
    // down to 3 first.
    _curTree = _curTree == 3 ? 4 : _curTree - 1;
}

void TutorialControl::SelectAnimal() { NextStep(_curAnimal); }

void TutorialControl::OnPlayClick() { NextStep(_curPlay); }

void TutorialControl::ReturnToBase() {
    // Only a return during steps 1 to 5 moves on to step 6; a later one, say at step 8, must not
    // set the tutorial back.
    if (_curStep >= 6) return;
    NextStep(6);
    gm->SetOnPause();
}

void TutorialControl::AfterBattle() { NextStep(9); }

void TutorialControl::AfterTobrinUpdate() { NextStep(10); }

void TutorialControl::OnTobrinPanel() { message->text = ""; }

void TutorialControl::OnNight() {
    // The subscription outlives the tutorial, so without this check each later night would report
    // and start the night step again.
    if (gm->isFirstRun) NextStep(kNightStep);
}

void TutorialControl::AfterNight() { EndTutorial(); }

void TutorialControl::OnGameLost() {
    engine::Debug::Log("Tutorial ended by a lost game");
    EndTutorial();
}

void TutorialControl::EndTutorial() {
    HideCanvas();
    // The steps unlock only Play and the hero button, and the night step locks both again, so all
    // three buttons, the camp's included, are released here.
    gm->menu->EnableAll();
    // From here on the play and hero buttons no longer call the tutorial, and OnNight does
    // nothing.
    gm->isFirstRun = false;
}

void TutorialControl::ShowCanvas() {
    if (layer) layer->SetActive(true);
    gameObject->SetActive(true);
}

void TutorialControl::HideCanvas() {
    if (layer) layer->SetActive(false);
    gameObject->SetActive(false);
}
