// The guided first run on the whole game built headless: its step table, the counters that make
// taps toggle between steps, the wait before each message, the return to the camp, the night
// and the end, and what a lost tutorial leaves behind.
#include <gtest/gtest.h>

#include "support/HeadlessGameTest.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/menus/BonfireGameControl.h"
#include "game/menus/GameControls.h"
#include "game/menus/GameTimeControl.h"
#include "game/menus/MenuControl.h"
#include "game/menus/TobrinGameControl.h"
#include "game/menus/TutorialControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/MessageControl.h"
#include "game/survival/TobrinControl.h"
#include "game/survival/TobrinInfoPanel.h"
#include "game/survival/WoodControl.h"
#include "game/ui/DialogControl.h"
#include "game/wildlife/AnimalControl.h"
#include "game/wildlife/AnimalSpawnControl.h"
#include "game/wildlife/BattleBoard.h"
#include "game/world/GroundControl.h"
#include "game/world/MyTileState.h"
#include "game/world/MyTileType.h"
#include "game/world/NightControl.h"
#include "game/world/TileControl.h"

namespace {

constexpr const char* kStep2 = "This is Tobrin.\nThis is the Camp.\n Tobrin has to light the fire.\n \n[Select tree]";
constexpr const char* kStep3 = "You see the Path\nand the path duration markers. \n \n[Push the Play button]";
constexpr const char* kStep4 = "If Tobrin doesn't have a target\nhe's not going anywhere. \n \n[Select tree]";
constexpr const char* kStep5 = "Tobrin went on his way.\n Chopping trees takes time.";
constexpr const char* kStep6 = "Now the fire gives light!.\n But Tobrin needs food.\n \n[Select Rabbit]";
constexpr const char* kStep9 =
    "Tobrin gets a skill point! \n Stamina increases attack and capacity.\n Agility increases speed and evasion. "
    "\n \n [Press the Tobrin button]";
constexpr const char* kStep10 =
    "The night is coming! \n Tobrin has to be back at camp by 20:00 \n \n [Press the Play button]";

// Two trees of the tutorial map inside the rings the opening uncovers.
constexpr engine::Vector3Int kTree{-3, 0, 0};
constexpr engine::Vector3Int kOtherTree{-2, 2, 0};

class TutorialTest : public HeadlessGameTest {
protected:
    // A first run: nothing stored, so the start-up chain starts the tutorial.
    void Start(std::vector<std::string> prefs = {}) {
        engine::PlayerPrefs::DeleteAll();
        HeadlessOptions options;
        options.seed = 5;
        options.prefs = prefs;
        Build(options);
        Run(2);  // the loading screen goes and the fog has closed in
    }
    // The opening message's button, then until step 2 shows and the fog has lifted.
    void Open() {
        ASSERT_TRUE(tutorial().btnNext->Press());
        Run(3);
        ASSERT_EQ(tutorial().CurrentStep(), 2);
    }

    GameManager& gm() { return *driver->gm(); }
    TutorialControl& tutorial() { return *gm().tutorial; }
    MainBoardControl& board() { return *gm().mainBoard; }
    GroundControl& ground() { return *board().ground; }
    GameControls& controls() { return *gm().menu->controls; }
    std::string Text() { return tutorial().message->text; }
    bool PlayOn() { return controls().btnPlay->_btn->IsInteractable(); }
    bool HeroOn() { return controls().btnTobrin->_btn->IsInteractable(); }
    bool CampOn() { return controls().btnCamp->_btn->IsInteractable(); }
    std::size_t Animals() { return ground()._animals->Items().size(); }
    void TapCell(engine::Vector3Int cell) { ground().Click(ground()._ground->GetCellCenterWorld(cell)); }
    TileControl& Tile(engine::Vector3Int cell) {
        return *ground().GetTileControlByPosition(ground()._ground->GetCellCenterWorld(cell));
    }
    // A step moved to by its trigger, with its message in.
    void Step(void (TutorialControl::*trigger)()) {
        (tutorial().*trigger)();
        Run(1.2);
    }
};

TEST_F(TutorialTest, AFirstRunOpensOnTheMessageWithTheMenuLockedAndTheMapUnderFog) {
    Start();
    EXPECT_TRUE(gm().isFirstRun);
    EXPECT_EQ(tutorial().CurrentStep(), 1);
    EXPECT_EQ(Text(), TutorialControl::kOpeningText);
    EXPECT_TRUE(tutorial().back->gameObject->activeInHierarchy());
    EXPECT_FLOAT_EQ(tutorial().back->color.a, 1);
    EXPECT_TRUE(tutorial().btnNext->IsInteractable());
    EXPECT_FALSE(PlayOn() || HeroOn() || CampOn());
    // A tree beyond the camp's ring is under fog: the tap is ignored.
    TapCell(kTree);
    EXPECT_EQ(Tile(kTree).state, MyTileState::Unselected);
    EXPECT_EQ(tutorial().CurrentStep(), 1);

    ASSERT_TRUE(tutorial().btnNext->Press());
    EXPECT_FALSE(tutorial().btnNext->gameObject->activeSelf());
    Run(1.4);  // the message and then the backdrop fade
    EXPECT_EQ(tutorial().CurrentStep(), 1);
    Run(0.2);
    EXPECT_EQ(tutorial().CurrentStep(), 2);
    EXPECT_FALSE(tutorial().back->gameObject->activeInHierarchy());
    EXPECT_EQ(Text(), kStep2);
    // The game waits for Play: a first press must start it, not pause it.
    EXPECT_EQ(gm().GetState(), GameState::TimeIsOff);
    EXPECT_EQ(controls().btnPlay->btnImage->sprite, "icon_play");
    Run(1.5);
    EXPECT_FLOAT_EQ(tutorial().message->color.a, 1);
    // The three rings around the camp are open now, the rest stays under fog.
    NightControl& cover = *board().nightCover;
    EXPECT_EQ(cover._cover->GetTile(kTree), nullptr);
    EXPECT_NE(cover._cover->GetTile({4, 0, 0}), nullptr);
    // The woods beyond stay out of the tutorial: a tree there cannot be picked.
    ASSERT_EQ(Tile({4, 0, 0}).type, MyTileType::Tree);
    TapCell({4, 0, 0});
    Run(1.2);
    EXPECT_EQ(Tile({4, 0, 0}).state, MyTileState::Unselected);
    EXPECT_EQ(tutorial().CurrentStep(), 2);
    EXPECT_FALSE(PlayOn() || HeroOn() || CampOn());
}

// Every step's text and effects, from Play and hero both unlocked and both locked and from two
// sets of counters, so that a step that switches or writes something and one that leaves it
// alone are told apart.
TEST_F(TutorialTest, EachStepHasItsTextAndEffects) {
    enum class Switch { Keep, On, Off };
    struct Case {
        int step;
        std::string text;
        Switch play, hero;
        std::optional<engine::Color> color;
        std::optional<int> nextPlay, nextAnimal;
    };
    const engine::Color black{0, 0, 0, 1}, white{1, 1, 1, 1};
    const std::vector<Case> cases = {
        {2, kStep2, Switch::Keep, Switch::Keep, {}, {}, {}},
        {3, kStep3, Switch::On, Switch::Keep, {}, 5, {}},
        {4, kStep4, Switch::Off, Switch::Keep, {}, {}, {}},
        {5, kStep5, Switch::Keep, Switch::Keep, {}, {}, {}},
        {6, kStep6, Switch::Off, Switch::Keep, {}, {}, 7},
        {7,
         "Without food Tobrin will be dead in 30 hours.\n Rabbits are good for hunting.\n \n[Push the Play button]",
         Switch::On,
         Switch::Keep,
         {},
         8,
         6},
        {8, "", Switch::Keep, Switch::Keep, black, {}, {}},
        {9, kStep9, Switch::Off, Switch::On, black, {}, {}},
        {10, kStep10, Switch::On, Switch::Off, black, 11, {}},
        {11, "", Switch::Off, Switch::Off, white, {}, {}},
        {0, "", Switch::Keep, Switch::Keep, {}, {}, {}},
        {1, "", Switch::Keep, Switch::Keep, {}, {}, {}},
        {12, "", Switch::Keep, Switch::Keep, {}, {}, {}},
    };
    auto expected = [](Switch s, bool before) { return s == Switch::Keep ? before : s == Switch::On; };
    const engine::Color marker{0.5f, 0.25f, 0.75f, 0.5f};
    for (const Case& c : cases) {
        for (bool before : {true, false}) {
            SCOPED_TRACE("step " + std::to_string(c.step) + (before ? " from unlocked" : " from locked"));
            Start({"_starveHoursAmount=int:30"});
            // Counters from earlier steps: Play's at 11, the animal's at 7 or at 6.
            tutorial().GetMessage(before ? 6 : 7);
            tutorial().GetMessage(10);
            const int playBefore = tutorial().NextPlayStep(), animalBefore = tutorial().NextAnimalStep();
            auto& play = *controls().btnPlay;
            auto& hero = *controls().btnTobrin;
            before ? play.SetActive() : play.SetInActive();
            before ? hero.SetActive() : hero.SetInActive();
            tutorial().message->color = marker;
            EXPECT_EQ(tutorial().GetMessage(c.step), c.text);
            EXPECT_EQ(PlayOn(), expected(c.play, before));
            EXPECT_EQ(HeroOn(), expected(c.hero, before));
            EXPECT_FALSE(CampOn());
            const engine::Color color = tutorial().message->color;
            const engine::Color want = c.color.value_or(marker);
            EXPECT_TRUE(color.r == want.r && color.g == want.g && color.b == want.b && color.a == want.a);
            EXPECT_EQ(tutorial().NextPlayStep(), c.nextPlay.value_or(playBefore));
            EXPECT_EQ(tutorial().NextAnimalStep(), c.nextAnimal.value_or(animalBefore));
        }
    }
}

TEST_F(TutorialTest, TreeTapsToggleBetweenTheirTwoSteps) {
    struct Case {
        const char* name;
        std::vector<engine::Vector3Int> taps;
        std::vector<int> steps;
        std::vector<bool> playOn;
    };
    const std::vector<Case> cases = {
        {"one tree three times", {kTree, kTree, kTree}, {3, 4, 3}, {true, false, true}},
        {"two trees", {kTree, kOtherTree}, {3, 4}, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Open();
        for (std::size_t i = 0; i < c.taps.size(); ++i) {
            TapCell(c.taps[i]);
            Run(1.2);
            EXPECT_EQ(tutorial().CurrentStep(), c.steps[i]);
            EXPECT_EQ(Text(), c.steps[i] == 3 ? kStep3 : kStep4);
            EXPECT_EQ(PlayOn(), c.playOn[i]);
        }
    }
    // The second tree leaves the first one's route point in place: the ground handles each tap.
    EXPECT_EQ(Tile(kTree).state, MyTileState::Selected);
    EXPECT_EQ(Tile(kOtherTree).state, MyTileState::Selected);
}

// Before step 6 a tap on the animal starts step 5 again, and each start spawns another rabbit.
TEST_F(TutorialTest, AnimalTapsBeforeTheReturnToCampSpawnAnotherRabbit) {
    Start();
    Open();
    for (std::size_t rabbits : {1u, 2u}) {
        Step(&TutorialControl::SelectAnimal);
        EXPECT_EQ(tutorial().CurrentStep(), 5);
        EXPECT_EQ(Animals(), rabbits);
    }
}

// Once the hero is back, taps on the rabbit where it waits by the camp alternate step 7 (Play
// unlocked) and step 6 (locked), the ground selecting and deselecting its cell each time.
TEST_F(TutorialTest, AnimalTapsToggleOnceTheHeroIsBackAtCamp) {
    Start();
    Open();
    TapCell(kTree);
    Run(1.2);
    ASSERT_TRUE(controls().btnPlay->_btn->Press());
    ASSERT_TRUE(RunUntil([&] { return tutorial().CurrentStep() == 6; }, 120));
    Run(1.2);
    ASSERT_EQ(Animals(), 1u);
    const engine::Vector3 rabbit = ground()._animals->Items()[0]->position;
    for (int want : {7, 6, 7}) {
        ground().Click(rabbit);
        Run(1.2);
        EXPECT_EQ(tutorial().CurrentStep(), want);
        EXPECT_EQ(PlayOn(), want == 7);
        EXPECT_EQ(Tile({1, 1, 0}).state, want == 7 ? MyTileState::Selected : MyTileState::Unselected);
    }
    // Plain ground with no animal on it does not answer.
    TapCell({0, -2, 0});
    Run(1.2);
    EXPECT_EQ(tutorial().CurrentStep(), 7);
}

TEST_F(TutorialTest, PlayAtStepThreeLocksPlayStartsTheGameAndShowsStepFiveAfterTheWait) {
    Start();
    Open();
    TapCell(kTree);
    Run(1.2);
    ASSERT_TRUE(PlayOn());
    ASSERT_TRUE(controls().btnPlay->_btn->Press());
    EXPECT_FALSE(PlayOn());
    EXPECT_EQ(gm().GetState(), GameState::TimeIsOn);
    EXPECT_EQ(controls().btnPlay->btnImage->sprite, "icon_pause");
    EXPECT_EQ(tutorial().CurrentStep(), 5);
    Run(0.55);
    EXPECT_EQ(Text(), kStep3);
    EXPECT_EQ(Animals(), 0u);
    Run(0.1);
    EXPECT_EQ(Text(), kStep5);
    EXPECT_EQ(Animals(), 1u);
}

// A step that comes during the wait of another replaces it: the first one's effects never
// happen (Play is never unlocked here), the second's happen twice.
TEST_F(TutorialTest, TwoStepsWithinTheWaitShowOnlyTheSecond) {
    Start();
    Open();
    TapCell(kTree);  // step 3: Play on
    Run(0.3);
    TapCell(kTree);  // step 4: Play off
    bool playEverOn = false;
    std::vector<std::string> texts;
    for (int frame = 0; frame < 90; ++frame) {
        Run(1.0 / 60);
        playEverOn = playEverOn || PlayOn();
        if (texts.empty() || texts.back() != Text()) texts.push_back(Text());
    }
    EXPECT_FALSE(playEverOn);
    EXPECT_EQ(texts, std::vector<std::string>({kStep2, kStep4}));
    EXPECT_EQ(tutorial().CurrentStep(), 4);
}

// The hero walks to the tree, works and comes back: the first return shows step 6 and pauses
// the game; a later return changes nothing.
TEST_F(TutorialTest, TheFirstReturnToCampPausesAtStepSixAndLaterOnesChangeNothing) {
    Start();
    Open();
    const int woodBefore = board().wood->Quantity;
    TapCell(kTree);
    Run(1.2);
    ASSERT_TRUE(controls().btnPlay->_btn->Press());
    ASSERT_TRUE(RunUntil([&] { return tutorial().CurrentStep() == 6; }, 120));
    EXPECT_EQ(gm().GetState(), GameState::TimeIsOff);
    EXPECT_TRUE(board().tobrin->IsOnBase());
    Run(1.2);
    EXPECT_EQ(Text(), kStep6);
    EXPECT_GT(board().wood->Quantity, woodBefore);  // the tree's wood unloaded at the camp
    EXPECT_FALSE(PlayOn());

    for (int step : {6, 7, 8}) {
        SCOPED_TRACE(step);
        tutorial().NextStep(step);
        Run(1.2);
        gm().SetOnPlay();
        const bool playBefore = PlayOn();
        tutorial().ReturnToBase();
        Run(1.2);
        EXPECT_EQ(tutorial().CurrentStep(), step);
        EXPECT_EQ(gm().GetState(), GameState::TimeIsOn);
        EXPECT_EQ(PlayOn(), playBefore);
    }
}

// Whichever tree or oak of the opened rings the player picks, the hero's trip there and back
// stays clear of the rabbit, so he is back at camp before it is asked for: step 6, then the
// rabbit's tap and Play (steps 7 and 8), and the hero walks to it for the battle.
TEST_F(TutorialTest, EveryTreeTheOpeningShowsLeadsToTheRabbitInTurn) {
    Start();
    Open();
    std::vector<engine::Vector3Int> trees;
    ground()._ground->ForEachTile([&](engine::Vector3Int cell, const engine::TileRef&) {
        const MyTileType kind = Tile(cell).type;
        if ((kind == MyTileType::Tree || kind == MyTileType::Oak) && !board().nightCover->_cover->GetTile(cell))
            trees.push_back(cell);
    });
    ASSERT_GE(trees.size(), 2u) << "the opening shows trees to pick from";
    for (engine::Vector3Int tree : trees) {
        SCOPED_TRACE("tree at (" + std::to_string(tree.x) + ", " + std::to_string(tree.y) + ")");
        Start();
        Open();
        TapCell(tree);
        Run(1.2);
        ASSERT_EQ(tutorial().CurrentStep(), 3);
        ASSERT_TRUE(controls().btnPlay->_btn->Press());
        auto inBattle = [&] { return board().battle->IsRunning(); };
        ASSERT_TRUE(RunUntil([&] { return tutorial().CurrentStep() == 6 || inBattle(); }, 120));
        EXPECT_FALSE(inBattle()) << "the hero met the rabbit on his trip";
        ASSERT_EQ(tutorial().CurrentStep(), 6);
        EXPECT_TRUE(board().tobrin->IsOnBase());
        Run(1.2);
        EXPECT_EQ(Text(), kStep6);
        ASSERT_EQ(Animals(), 1u);
        ground().Click(ground()._animals->Items()[0]->position);
        Run(1.2);
        ASSERT_EQ(tutorial().CurrentStep(), 7);
        ASSERT_TRUE(controls().btnPlay->_btn->Press());
        Run(1.2);
        EXPECT_EQ(tutorial().CurrentStep(), 8);
        EXPECT_TRUE(RunUntil(inBattle, 30)) << "the hero reaches the rabbit";
    }
}

TEST_F(TutorialTest, TheHeroButtonClearsTheMessageAndAcceptingThePanelAsksForTheNight) {
    Start();
    Open();
    Step(&TutorialControl::AfterBattle);
    EXPECT_EQ(tutorial().CurrentStep(), 9);
    EXPECT_EQ(Text(), kStep9);
    ASSERT_TRUE(HeroOn());
    ASSERT_TRUE(controls().btnTobrin->_btn->Press());
    EXPECT_EQ(Text(), "");
    TobrinInfoPanel& panel = *gm().dialogControl->tobrinInfoPanel;
    Run(0.5);
    ASSERT_TRUE(panel.gameObject->activeInHierarchy());
    ASSERT_TRUE(panel.Accept->Press());
    Run(1.2);
    EXPECT_EQ(tutorial().CurrentStep(), 10);
    EXPECT_EQ(Text(), kStep10);
    EXPECT_FALSE(HeroOn());
    EXPECT_TRUE(PlayOn());
    ASSERT_TRUE(controls().btnPlay->_btn->Press());
    Run(1.2);
    EXPECT_EQ(tutorial().CurrentStep(), 11);
    EXPECT_EQ(Text(), "");
    EXPECT_FALSE(PlayOn() || HeroOn());
}

// Surviving the night ends the tutorial: the layer goes, every button is unlocked, tutorial
// mode is over and the new-day message comes. The next night sends no step and locks nothing.
TEST_F(TutorialTest, TheNightEndsTheTutorialAndALaterNightChangesNothing) {
    Start({"_startWood=int:60"});
    Open();
    Step(&TutorialControl::AfterTobrinUpdate);
    ASSERT_TRUE(controls().btnPlay->_btn->Press());
    MessageControl& messages = *gm().dialogControl->messages;
    ASSERT_TRUE(RunUntil([&] { return gm().GetState() == GameState::TimeIsOff; }, 60));  // the night
    EXPECT_TRUE(gm().isFirstRun);
    EXPECT_EQ(tutorial().CurrentStep(), 11);
    ASSERT_TRUE(RunUntil([&] { return messages.IsOpen(); }, 10));
    EXPECT_FALSE(gm().isFirstRun);
    EXPECT_FALSE(tutorial().gameObject->activeInHierarchy());
    EXPECT_FALSE(tutorial().layer->activeInHierarchy());
    EXPECT_TRUE(PlayOn() && HeroOn() && CampOn());
    EXPECT_EQ(board().GetCurrentDay(), 1);

    ASSERT_TRUE(messages.btnClose->Press());
    Run(1);
    tutorial().message->text = "unchanged";
    ASSERT_TRUE(controls().btnPlay->_btn->Press());
    ASSERT_TRUE(RunUntil([&] { return gm().GetState() == GameState::TimeIsOff; }, 60));
    Run(1.2);
    EXPECT_EQ(tutorial().CurrentStep(), 11);
    EXPECT_EQ(Text(), "unchanged");
    EXPECT_FALSE(tutorial().layer->activeInHierarchy());
    EXPECT_TRUE(PlayOn() && HeroOn() && CampOn());
}

// A tutorial lost at night offers a new game or the day again like any lost game; either way
// the game goes on as a normal one, with the menu usable, not as a tutorial with every button
// locked. A new game is played on a shipped level.
TEST_F(TutorialTest, AGameLostInTheTutorialGoesOnAsANormalGame) {
    for (bool newGame : {true, false}) {
        SCOPED_TRACE(newGame ? "new game" : "the day again");
        Start();  // the default wood runs out during the night
        Open();
        Step(&TutorialControl::AfterTobrinUpdate);
        ASSERT_TRUE(controls().btnPlay->_btn->Press());
        MessageControl& messages = *gm().dialogControl->messages;
        ASSERT_TRUE(RunUntil([&] { return messages.IsOpen(); }, 80));
        EXPECT_FALSE(gm().isFirstRun);
        EXPECT_FALSE(tutorial().layer->activeInHierarchy());
        ASSERT_TRUE((newGame ? messages.btnNewGame : messages.btnLoad)->Press());
        Run(3);
        EXPECT_FALSE(gm().isFirstRun);
        EXPECT_FALSE(tutorial().layer->activeInHierarchy());
        EXPECT_TRUE(PlayOn() && HeroOn() && CampOn());
        if (newGame) EXPECT_GT(ground()._ground->tileCount(), 120u);  // larger than the tutorial's map
    }
}

}  // namespace
