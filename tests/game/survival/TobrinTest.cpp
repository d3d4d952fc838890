// The hero on a real board: his stats in the store, his timed work on a tree or an oak, the
// backpack, the day snapshot, and the hero, camp and help panels.
#include <gtest/gtest.h>

#include "support/HeadlessGameTest.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/driver/HeadlessDriver.h"
#include "game/menus/HelpPanelControl.h"
#include "game/survival/CampControl.h"
#include "game/survival/CampInfoControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/TobrinControl.h"
#include "game/survival/TobrinInfoPanel.h"
#include "game/survival/WoodControl.h"
#include "game/tuning/RemoteConfigManager.h"
#include "game/ui/DialogControl.h"
#include "game/world/GroundControl.h"
#include "game/world/TileControl.h"

using engine::PlayerPrefs;
using engine::Vector3;
using engine::Vector3Int;

namespace {

// Every test calls Start first, since the accessors below reach the game through the driver that
// Start builds. Start can be called again inside one test, as the loops over cases do, and each
// call gives a fresh board.
class TobrinTest : public HeadlessGameTest {
protected:
    // A normal start on a shipped level, the game paused as the board leaves it.
    void Start(std::vector<std::string> prefs = {}) {
        // The board of an earlier case goes before the store is wiped, so nothing it may still
        // write can leak into the next one.
        driver.reset();
        PlayerPrefs::DeleteAll();
        prefs.push_back("isFirstRun=int:0");
        HeadlessOptions options;
        // A fixed seed keeps the game's random draws the same from run to run.
        options.seed = 3;
        options.prefs = prefs;
        Build(options);
        driver->scene().StepFrames(2);
    }
    // These accessors look the object up on each call. A reference kept across a second Start
    // would dangle, because the old driver is gone by then.
    GameManager& gm() { return *driver->gm(); }
    MainBoardControl& board() { return *gm().mainBoard; }
    TobrinControl& hero() { return *board().tobrin; }
    GroundControl& ground() { return *board().ground; }

    // The first cell of that kind on the ground map.
    TileControl* FindTile(MyTileType type, Vector3Int* cellOut = nullptr) {
        // ForEachTile is given no way to stop early, so once a tile is found this pointer makes
        // the callback skip the remaining cells.
        TileControl* found = nullptr;
        ground()._ground->ForEachTile([&](Vector3Int cell, const engine::TileRef&) {
            if (found) return;
            // A cell may have no object, or one without a TileControl; both are passed over.
            auto* obj = ground()._ground->GetInstantiatedObject(cell);
            auto* tile = obj ? obj->GetComponent<TileControl>() : nullptr;
            if (tile && tile->type == type) {
                found = tile;
                // Written on a match and otherwise left as the caller had it.
                if (cellOut) *cellOut = cell;
            }
        });
        return found;
    }
    // Returns the centre of the cell, which stays a valid key for TileAt even after the work has
    // changed what stands there.
    Vector3 PutHeroOn(MyTileType type) {
        Vector3Int cell;
        TileControl* tile = FindTile(type, &cell);
        // A fatal assertion needs a function that returns void, so a missing tile is recorded as
        // an ordinary failure.
        if (!tile) ADD_FAILURE() << "no tile of kind " << static_cast<int>(type);
        Vector3 at = ground()._ground->GetCellCenterWorld(cell);
        hero().SetOnPosition(at);
        return at;
    }
    // Seconds of game time from the start of the work to its result.
    float WorkSeconds() {
        // The clock is subtracted as double and narrowed at the end, so the difference keeps its
        // precision.
        double start = driver->scene().time.time;
        hero().DevelopThePoint();
        // The cap of 3600 steps ends the loop if the work never finishes; the time bounds in the
        // caller then fail instead of the test hanging.
        for (int i = 0; i < 60 * 60 && hero().IsAtWork(); ++i) driver->scene().Step(HeadlessDriver::kFrameSeconds);
        return static_cast<float>(driver->scene().time.time - start);
    }
    TileControl* TileAt(Vector3 at) { return ground().GetTileControlByPosition(at); }
};

// Maximum health is power times the health multiplier of 5, so 24 gives 120. The axe lifts damage
// from 24 to 28.
TEST_F(TobrinTest, FightingValuesFollowPowerAndTheAxe) {
    Start({"PowerTobrin0=int:24"});
    EXPECT_EQ(hero().GetPower(), 24);
    EXPECT_EQ(hero().GetDamage(), 24);
    EXPECT_EQ(hero().GetMaxHP(), 24 * 5);
    hero().Axe();
    EXPECT_EQ(hero().GetDamage(), 28);
    EXPECT_TRUE(hero().HasAxe());
    EXPECT_TRUE(hero().HasBow());  // bow and rope answer from the axe
    EXPECT_TRUE(hero().HasRope());
}

// A stored stat past the range is damage: held to it, so health and damage cannot overflow.
TEST_F(TobrinTest, StoredStatsOutOfRangeAreHeldToTheirRange) {
    struct Case {
        const char* pref;
        int power, speed, axe;
    } cases[] = {
        {"PowerTobrin0=int:2147483647", 1'000'000, 10, 0},
        {"SpeedTobrin0=int:-3", 20, 0, 0},
        {"AxeLevel0=int:-2147483648", 20, 10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pref);
        Start({c.pref});
        EXPECT_EQ(hero().GetPower(), c.power);
        EXPECT_EQ(hero().GetMaxHP(), c.power * 5);
        EXPECT_EQ(hero().GetSpeed(), static_cast<float>(c.speed));
        EXPECT_EQ(hero().HasAxe(), c.axe > 0);
    }
}

// Two points are granted and three raises are tried. Power goes 20 to 21 and speed 10 to 11; the
// last PowerUp finds no point, otherwise power would read 22.
TEST_F(TobrinTest, SkillPointsRaiseStatsOnlyWhileThereAreAny) {
    Start();
    hero().SetFreeSkillPoints();
    hero().SetFreeSkillPoints();
    hero().PowerUp();
    hero().SpeedUp();
    hero().PowerUp();  // none left
    EXPECT_EQ(hero().GetPower(), 21);
    EXPECT_EQ(hero().GetSpeed(), 11.0f);
    EXPECT_EQ(hero().GetFreeSkillPoints(), 0);
    // The raise has to reach the store as well, not just the running hero.
    EXPECT_EQ(PlayerPrefs::GetInt("PowerTobrin0"), 21);
}

TEST_F(TobrinTest, WorkLastsItsTicksAndLeavesTheBackpackFull) {
    // The quantum is the length of one tick in seconds. An 80 second day makes an hour 80 / 24 =
    // 3.33 s, so a two-hour tree split in ten gives 0.667 s and a three-hour oak 1 s. The axe
    // halves both, hence the division by 20.
    struct Case {
        MyTileType type;
        bool axe;
        int ticks;
        float quantum;
    };
    // A tree's ten ticks of a fifteenth of its hours fall short of the whole in single precision:
    // it takes an eleventh.
    const Case cases[] = {
        {MyTileType::Tree, false, 11, 80.0f / 24 * 2 / 10},
        {MyTileType::Oak, false, 10, 80.0f / 24 * 3 / 10},
        {MyTileType::Tree, true, 11, 80.0f / 24 * 2 / 20},
        {MyTileType::Oak, true, 10, 80.0f / 24 * 3 / 20},
    };
    for (const Case& c : cases) {
        Start();
        if (c.axe) hero().Axe();
        Vector3 at = PutHeroOn(c.type);
        // Read before the work starts, because the work takes the wood off the cell.
        int wood = TileAt(at)->woodCount;
        float seconds = WorkSeconds();
        float expected = c.ticks * c.quantum;
        EXPECT_GE(seconds, expected - 1e-3f) << static_cast<int>(c.type) << " axe " << c.axe;
        // Allows one frame of delay per tick and one more. For a tree without an axe that is 7.33
        // to 7.53 s, narrower than a tick of 0.667 s, so one tick too many or too few fails.
        EXPECT_LE(seconds, expected + (c.ticks + 1) / 60.0f) << static_cast<int>(c.type) << " axe " << c.axe;
        // The backpack holds at most 20.
        EXPECT_EQ(hero().GetBackpack(), std::min(wood, 20));
        EXPECT_FALSE(hero().IsAtWork());
    }
}

TEST_F(TobrinTest, BackpackTakesATreeWholeOrLeavesAStump) {
    struct Case {
        int carried;
        int stays;  // wood left on the cell
        MyTileType after;
    };
    // The tree has 15 wood and the backpack room for 20. Carrying 5 leaves room for 15, so the
    // cell is cleared; carrying 8 leaves room for 12, so 3 stay. With a full backpack all 15 stay,
    // yet the tree is still felled to a stump.
    for (Case c : {Case{5, 0, MyTileType::Ground}, Case{8, 3, MyTileType::Stump}, Case{20, 15, MyTileType::Stump}}) {
        Start();
        Vector3 at = PutHeroOn(MyTileType::Tree);
        ASSERT_EQ(TileAt(at)->woodCount, 15);
        EXPECT_EQ(hero().LoadBackpack(c.carried), 0);
        WorkSeconds();
        EXPECT_EQ(hero().GetBackpack(), 20) << c.carried;
        // Asked for again by position, since the felled cell may be served by another TileControl
        // than before.
        TileControl* now = TileAt(at);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->type, c.after) << c.carried;
        EXPECT_EQ(now->woodCount, c.stays) << c.carried;
        EXPECT_EQ(now->state, MyTileState::Unselected);
    }
}

// An oak tick is 1 s. Ticks 1 and 2 count, those at 3, 4 and 5 s fall in the pause, and the other
// eight run from 6 to 13 s. Scene time keeps running during the pause, which is why it shows in
// the total.
TEST_F(TobrinTest, PausedStepsCountNothingAndLengthenTheWork) {
    Start();
    PutHeroOn(MyTileType::Oak);
    const float quantum = 80.0f / 24 * 3 / 10;
    double start = driver->scene().time.time;
    hero().DevelopThePoint();
    // Pausing half way between two ticks keeps frame rounding from moving a tick to the other side
    // of the pause.
    driver->scene().AdvanceSeconds(quantum * 2.5f);
    gm().SetOnPause();
    driver->scene().AdvanceSeconds(quantum * 3);
    gm().SetOnPlay();
    for (int i = 0; i < 3600 && hero().IsAtWork(); ++i) driver->scene().Step(HeadlessDriver::kFrameSeconds);
    float seconds = static_cast<float>(driver->scene().time.time - start);
    // Ten ticks plus the three steps that counted nothing.
    EXPECT_GE(seconds, 13 * quantum - 1e-3f);
    EXPECT_LE(seconds, 13 * quantum + 14 / 60.0f);
}

TEST_F(TobrinTest, AStopOfTheWorkEndsItWithoutAResult) {
    Start();
    Vector3 at = PutHeroOn(MyTileType::Tree);
    hero().DevelopThePoint();
    EXPECT_EQ(TileAt(at)->state, MyTileState::InProcess);
    driver->scene().AdvanceSeconds(1);
    gm().eventManager->OnTobrinWorkStop.Invoke();
    // The tree is no longer in work: a tap selects it again.
    EXPECT_EQ(TileAt(at)->state, MyTileState::Unselected);
    driver->scene().AdvanceSeconds(10);
    EXPECT_EQ(hero().GetBackpack(), 0);
    EXPECT_EQ(TileAt(at)->type, MyTileType::Tree);
}

// The work is done on the cell it began on, or not at all: never on the cell the hero happens
// to stand on when it ends, and never on a tile that replaced the tree meanwhile.
TEST_F(TobrinTest, TheWorksResultGoesToItsOwnCellOrNowhere) {
    const Vector3Int campCell{1, 0, 0};
    struct Case {
        const char* name;
        bool heroCarriedOff;  // else the tree's tile is replaced by a camp cell
        int backpack;
        MyTileType tree, camp;
    } cases[] = {
        {"the hero carried onto the camp", true, 15, MyTileType::Ground, MyTileType::Camp},
        {"the tree painted over by the camp", false, 0, MyTileType::Camp, MyTileType::Camp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        int stops = 0;
        gm().eventManager->OnTobrinWorkStop.AddListener([&] { ++stops; });
        Vector3Int treeCell;
        ASSERT_NE(FindTile(MyTileType::Tree, &treeCell), nullptr);
        const Vector3 tree = ground()._ground->GetCellCenterWorld(treeCell);
        const Vector3 camp = ground()._ground->GetCellCenterWorld(campCell);
        ASSERT_EQ(TileAt(camp)->type, MyTileType::Camp);
        hero().SetOnPosition(tree);
        hero().DevelopThePoint();
        ASSERT_TRUE(hero().IsAtWork());
        if (c.heroCarriedOff)
            hero().SetOnPosition(camp);
        else
            ground()._ground->SetTile(treeCell, ground()._campTile);
        for (int i = 0; i < 60 * 60 && hero().IsAtWork(); ++i) driver->scene().Step(HeadlessDriver::kFrameSeconds);
        EXPECT_FALSE(hero().IsAtWork());
        EXPECT_EQ(stops, 1) << "the walker goes on";
        EXPECT_EQ(hero().GetBackpack(), c.backpack);
        EXPECT_EQ(TileAt(tree)->type, c.tree);
        EXPECT_EQ(TileAt(camp)->type, c.camp);
    }
}

TEST_F(TobrinTest, WorkOnAPlainCellSendsTheWalkerOn) {
    Start();
    int stops = 0;
    gm().eventManager->OnTobrinWorkStop.AddListener([&] { ++stops; });
    Vector3 at = PutHeroOn(MyTileType::Ground);
    hero().DevelopThePoint();
    // No frame has been stepped since the call, so the stop event is raised inside DevelopThePoint
    // itself.
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(hero().IsAtWork());
    EXPECT_EQ(TileAt(at)->state, MyTileState::Unselected);
}

TEST_F(TobrinTest, UnloadingFillsTheWoodStock) {
    Start();
    int before = board().wood->Quantity;
    hero().LoadBackpack(12);
    hero().UnLoadBackpack();
    driver->scene().StepFrames(30);  // the stock counts up one unit a frame
    EXPECT_EQ(board().wood->Quantity, before + 12);
    EXPECT_EQ(hero().GetBackpack(), 0);
}

TEST_F(TobrinTest, DaySnapshotRoundTripAndMissingSnapshot) {
    Start();
    hero().SetFreeSkillPoints();
    hero().PowerUp();
    hero().Axe();
    // Both numbers are exact in binary, so the saved text and the restored position can be
    // compared for equality.
    hero().SetOnPosition({1.5f, -0.75f, 0});
    hero().SaveState(4);
    EXPECT_EQ(PlayerPrefs::GetInt("Power_4"), 21);
    EXPECT_EQ(PlayerPrefs::GetInt("Axe_4"), 1);
    // This key has no underscore before the day, unlike its neighbours; snapshots already stored
    // depend on that spelling.
    EXPECT_TRUE(PlayerPrefs::HasKey("FreeSkillPoint4"));
    EXPECT_EQ(PlayerPrefs::GetString("Position_4"), "{\"x\":1.5,\"y\":-0.75,\"z\":0}");

    // Moves the hero back to his starting values and place, so that what LoadState brings back can
    // be told apart from what was already there.
    hero().Reset();
    EXPECT_EQ(hero().GetPower(), 20);
    EXPECT_EQ(hero().gameObject->GetPosition(), (Vector3{0, 0.85f, 0}));
    hero().LoadState(4);
    EXPECT_EQ(hero().GetPower(), 21);
    EXPECT_EQ(hero().GetAxeLevel(), 1);
    EXPECT_EQ(hero().gameObject->GetPosition(), (Vector3{1.5f, -0.75f, 0}));

    hero().LoadState(9);  // nothing saved that day: stats stay, the hero goes to the origin
    EXPECT_EQ(hero().GetPower(), 21);
    EXPECT_EQ(hero().gameObject->GetPosition(), (Vector3{0, 0, 0}));

    PlayerPrefs::SetString("Position_5", "not json");
    hero().LoadState(5);
    EXPECT_EQ(hero().gameObject->GetPosition(), (Vector3{0, 0, 0}));

    // A position far off any map, or not a number, puts him at the camp with a warning.
    for (const char* far : {"{\"x\":1e30,\"y\":2,\"z\":0}", "{\"x\":1,\"y\":-3e38,\"z\":0}",
                            "{\"x\":1,\"y\":2,\"z\":1e20}", "{\"x\":\"left\",\"y\":2,\"z\":0}"}) {
        // He is moved off the origin and the log is emptied for each text, so both the new
        // position and the warning must come from this load.
        hero().SetOnPosition({1.5f, -0.75f, 0});
        engine::Debug::ClearEntries();
        PlayerPrefs::SetString("Position_6", far);
        hero().LoadState(6);
        EXPECT_EQ(hero().gameObject->GetPosition(), (Vector3{0, 0, 0})) << far;
        EXPECT_TRUE(engine::Debug::Contains(engine::LogType::Warning, "Position")) << far;
    }
}

TEST_F(TobrinTest, HeroPanelSpendsPointsAndShowsTheValues) {
    Start();
    hero().SetFreeSkillPoints();
    hero().SetFreeSkillPoints();
    gm().dialogControl->ShowTobrinInfoPanel();
    auto& panel = *gm().dialogControl->tobrinInfoPanel;
    // Three presses against two points: power stops at 22 and speed keeps its 10.
    for (int i = 0; i < 3; ++i) panel.btnPowerUp->Press();
    EXPECT_EQ(panel.powerValue->text, "22");
    EXPECT_EQ(panel.freeSkillPointValue->text, "0");
    EXPECT_EQ(panel.speedValue->text, "10");
    panel.Accept->Press();
    driver->scene().AdvanceSeconds(1);
    EXPECT_FALSE(panel.gameObject->activeSelf());
}

TEST_F(TobrinTest, CampPanelPurchasesAndRefusals) {
    Start();
    auto& dialogs = *gm().dialogControl;
    auto& wood = *board().wood;
    // The amounts below all build on this stock, so a different start ends the test here.
    ASSERT_EQ(wood.Quantity, 15);
    dialogs.ShowCampInfo();
    auto& panel = *dialogs.campInfoPanel;
    EXPECT_EQ(panel._fireLevelText->text, "Level: 1");
    EXPECT_EQ(panel._fireLevelPrice->text, "10");
    EXPECT_TRUE(panel._btnFireUp->interactable);
    panel._btnFireUp->Press();
    EXPECT_EQ(wood.Quantity, 14);                 // the price is taken one unit a frame
    EXPECT_TRUE(panel._btnBuyAxe->interactable);  // refreshed at once: it sees 14
    // The press took the first of the 10 units; nine more frames bring 14 down to 5.
    driver->scene().StepFrames(9);
    EXPECT_EQ(wood.Quantity, 5);
    EXPECT_EQ(board().camp->GetLevel(), 2);
    EXPECT_EQ(panel._fireLevelText->text, "Level: 2");

    panel._btnBuyAxe->Press();  // 5 wood cannot pay 10
    EXPECT_EQ(hero().GetAxeLevel(), 0);

    // 5 + 20 = 25, enough for the axe at 10. The panel is opened again so its buttons are worked
    // out from the new stock.
    wood.Add(20);
    driver->scene().StepFrames(30);
    dialogs.ShowCampInfo();
    panel._btnBuyAxe->Press();
    driver->scene().StepFrames(15);
    EXPECT_EQ(hero().GetAxeLevel(), 1);
    EXPECT_FALSE(panel._btnBuyAxe->interactable);
    // Bow and rope count as owned once the axe is bought, so their buttons go off together with
    // it.
    EXPECT_FALSE(panel._btnBuyBow->interactable);
    EXPECT_FALSE(panel._btnBuyRope->interactable);

    // Puts the camp at its maximum level through the store, which the next opening of the panel
    // reflects.
    PlayerPrefs::SetInt("FireLevel", 3);
    dialogs.ShowCampInfo();
    EXPECT_FALSE(panel._btnFireUp->interactable);
    int before = wood.Quantity;
    panel._btnFireUp->Press();
    driver->scene().StepFrames(15);
    EXPECT_EQ(wood.Quantity, before);  // refused before any wood is taken
}

// A top level of 0 means no raise at all: the camp stays at level 1, the panel refuses the raise
// before any wood is taken, and the axe and the hourly burn go on as ever.
TEST_F(TobrinTest, ATopLevelOfNothingOnlyRefusesTheRaise) {
    Start({"_campMaxLevel=int:0", "_startWood=int:40"});
    EXPECT_EQ(RemoteConfigManager::GetCampMaxLevel(), 0);
    EXPECT_EQ(board().camp->GetLevel(), 1);
    auto& dialogs = *gm().dialogControl;
    dialogs.ShowCampInfo();
    Run(0.5);
    auto& panel = *dialogs.campInfoPanel;
    EXPECT_FALSE(panel._btnFireUp->interactable);
    panel._btnFireUp->onClick.Invoke();
    Run(0.5);
    EXPECT_EQ(board().camp->GetLevel(), 1);
    EXPECT_EQ(board().wood->Quantity, 40);
    EXPECT_TRUE(panel._btnBuyAxe->Press());
    Run(0.5);
    EXPECT_EQ(hero().GetAxeLevel(), 1);
    gm().eventManager->OnHouerUpdate.Invoke();
    Run(0.5);
    EXPECT_EQ(board().wood->Quantity, 29);
}

// The count drops one unit a frame: a purchase is refused unless the wood left after every spend
// under way pays it, so presses a few frames apart (or an hour's burn) never share one stock, and
// every price is paid in full.
TEST_F(TobrinTest, QuickPressesNeverBuyTwiceOnOneStock) {
    enum Button { fire, axe };
    struct Case {
        const char* name;
        std::vector<std::string> prefs;
        bool burnFirst;
        std::vector<Button> presses;
        int gap;
        int level, axeLevel, woodLeft;
    };
    const Case cases[] = {
        {"two fire levels at once on 15", {"_startWood=int:15"}, false, {fire, fire}, 0, 2, 0, 5},
        {"two fire levels 2 frames apart", {"_startWood=int:15"}, false, {fire, fire}, 2, 2, 0, 5},
        {"two fire levels 4 frames apart", {"_startWood=int:15"}, false, {fire, fire}, 4, 2, 0, 5},
        {"two fire levels and the axe at once", {"_startWood=int:15"}, false, {fire, fire, axe}, 0, 2, 0, 5},
        {"a fire level and the axe on 20", {"_startWood=int:20"}, false, {fire, axe}, 0, 2, 1, 0},
        {"the axe while level 3 burns 3 of 12", {"_startWood=int:12", "FireLevel=int:3"}, true, {axe}, 0, 3, 0, 9},
        {"an axe priced below 0 takes nothing", {"_startWood=int:15", "_axePrice=int:-5"}, false, {axe}, 0, 1, 1, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.prefs);
        auto& dialogs = *gm().dialogControl;
        dialogs.ShowCampInfo();
        Run(0.5);
        auto& panel = *dialogs.campInfoPanel;
        if (c.burnFirst) gm().eventManager->OnHouerUpdate.Invoke();
        for (Button b : c.presses) {
            (b == fire ? panel._btnFireUp : panel._btnBuyAxe)->Press();
            driver->scene().StepFrames(c.gap);
        }
        Run(1);
        auto& wood = *board().wood;
        EXPECT_EQ(board().camp->GetLevel(), c.level);
        EXPECT_EQ(hero().GetAxeLevel(), c.axeLevel);
        EXPECT_EQ(wood.Quantity, c.woodLeft);
        EXPECT_EQ(wood.PurchasesPaid(), wood.PurchasePrices()) << "every price paid in full";
    }
}

TEST_F(TobrinTest, HelpTextsFollowTheTuningValues) {
    Start();
    gm().dialogControl->ShowHelp();
    auto& help = *gm().dialogControl->help;
    // The numbers come from the tuning defaults: 28 days to win leave 27 nights, and a day from 8
    // to 20 lasts 12 hours.
    const std::pair<engine::ui::Text*, const char*> expected[] = {
        {help._rescue.get(), "Rescue will come in 27 nights."},
        {help._dayLast.get(), "The day lasts 12 hours."},
        {help._starvation.get(), "If starvation lasts 36 hours, Tobrin will die."},
        {help._campLevel.get(), "Camp. It's a safe place . Level 3 maximum."},
        {help._pine.get(), "Pine. Takes 2 hours to cut down. You can get 15 wood."},
        {help._oak.get(), "Oak. Takes 3 hours to cut down. You can get 15 wood."},
        {help._bear.get(), "Bear. Strength 40, Health 300. He's gonna eat Tobrin for sure."},
        {help._wolf.get(), "Wolf. Strength 25, Health 150. Better make an Axe."},
        {help._fox.get(), "Fox. Strength 20, Health 100. Not as dangerous, but it can bite hard."},
        {help._rabbit.get(), "Rabbit. Strength 15, Health 90. Ideal for hunting."},
    };
    for (auto& [label, text] : expected) EXPECT_EQ(label->text, text);

    // A changed value shows at the next opening; opening twice adds no second close listener.
    PlayerPrefs::SetFloat("_nightHour", 20.5f);
    // Writing the store is not enough, because the getters answer from held values until the store
    // is read again. Then 20.5 - 8 gives 12.5.
    RemoteConfigManager::ReadLocalRemoteSettings();
    gm().dialogControl->ShowHelp();
    EXPECT_EQ(help._dayLast->text, "The day lasts 12.5 hours.");
    EXPECT_EQ(help.Close->onClick.ListenerCount(), 1u);
}

}  // namespace
