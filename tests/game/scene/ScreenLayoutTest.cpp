// Where the interface puts things on the 1080 x 1920 canvas, on the whole game built headless:
// the dialogs leave the button row free, no bar lies over a cell the player can tap, and the
// tutorial's message band hides none of the map that the tutorial opens around the camp.
#include <gtest/gtest.h>

#include "support/HeadlessGameTest.h"

#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasTransform.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextStyle.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/menus/TutorialControl.h"
#include "game/routes/PathCalculator.h"
#include "game/survival/ClockControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/MealControl.h"
#include "game/survival/WoodControl.h"
#include "game/ui/DialogControl.h"
#include "game/world/GroundControl.h"
#include "game/world/MyTileState.h"
#include "game/world/MyTileType.h"
#include "game/world/TileControl.h"
#include "game/world/TilemapManager.h"

namespace {

using engine::ui::Rect;

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

using Bars = std::vector<std::pair<std::string, Rect>>;

class ScreenLayoutTest : public HeadlessGameTest {
protected:
    void Start(bool firstRun, std::vector<std::string> prefs = {}) {
        engine::PlayerPrefs::DeleteAll();
        HeadlessOptions options;
        options.seed = 2;
        if (!firstRun) prefs.push_back("isFirstRun=int:0");
        options.prefs = prefs;
        Build(options);
        driver->scene().StepFrames(120);
    }
    Rect RectAt(const std::string& path) {
        engine::GameObject* obj = driver->scene().Find(path);
        EXPECT_NE(obj, nullptr) << path;
        return obj ? engine::ui::RectTransform::WorldRectOf(obj) : Rect{};
    }
    GroundControl& Ground() { return *driver->gm()->mainBoard->ground; }
    TileControl* TileAt(engine::Vector3Int cell) {
        engine::GameObject* obj = Ground()._ground->GetInstantiatedObject(cell);
        return obj ? obj->GetComponent<TileControl>() : nullptr;
    }
    bool Tappable(engine::Vector3Int cell) {
        TileControl* tile = TileAt(cell);
        return tile && tile->type != MyTileType::Water && tile->type != MyTileType::Swamp;
    }
    // Every bar where it can be during a day: the trip panel slid out under the top bar, and the
    // settings strip anywhere along its column, since the player drags it up and down.
    Bars BarsOfTheDay() {
        driver->gm()->mainBoard->pathCalculator->ShowPanel();
        Run(0.5);
        Rect column = RectAt("Game/Canvas/Menu/SettingsStrip");
        column.y = 0;
        column.height = engine::kReferenceHeight;
        return {{"top bar", RectAt("Game/Canvas/TopBar")},
                {"trip panel", RectAt("Game/Canvas/TripPanel")},
                {"button row", RectAt("Game/Canvas/Menu/Controls")},
                {"settings strip", column}};
    }
    // Each cell that takes taps is drawn whole on the canvas, clear of every bar, with nothing of
    // the interface over its middle; the rightmost of each row (the one the strip would hide) is
    // tapped and gets selected.
    void ExpectTappableCellsClear() {
        const Bars bars = BarsOfTheDay();
        auto& events = engine::ui::EventSystem::Of(driver->scene());
        engine::Tilemap& map = *Ground()._ground;
        std::map<int, engine::Vector3Int> rightmost;
        int tappable = 0;
        map.ForEachTile([&](engine::Vector3Int cell, const engine::TileRef&) {
            if (!Tappable(cell)) return;
            ++tappable;
            auto [it, added] = rightmost.emplace(cell.y, cell);
            if (!added && cell.x > it->second.x) it->second = cell;
            SCOPED_TRACE("cell " + std::to_string(cell.x) + "," + std::to_string(cell.y));
            const engine::CameraView view = engine::Camera::MainView(&driver->scene());
            const float k = view.PixelsPerUnit();
            const engine::Vector2 c =
                engine::ui::Canvas::FromPixels(view.WorldToCanvas(map.GetCellCenterWorld(cell).xy()));
            const Rect box{c.x - 0.433f * k, c.y - 0.5f * k, 0.866f * k, k};
            EXPECT_TRUE(box.x >= 0 && box.xMax() <= engine::kReferenceWidth && box.y >= 0 &&
                        box.yMax() <= engine::kReferenceHeight)
                << "drawn from " << box.x << "," << box.y << " to " << box.xMax() << "," << box.yMax();
            for (const auto& [name, bar] : bars) EXPECT_FALSE(Overlap(box, bar)) << "under the " << name;
            engine::GameObject* over = events.Raycast(c);
            EXPECT_EQ(over, nullptr) << "taken by " << over->Path();
        });
        EXPECT_GT(tappable, 50);
        for (const auto& [row, cell] : rightmost) {
            SCOPED_TRACE("cell " + std::to_string(cell.x) + "," + std::to_string(row));
            const engine::CameraView view = engine::Camera::MainView(&driver->scene());
            const engine::Vector2 c =
                engine::ui::Canvas::FromPixels(view.WorldToCanvas(map.GetCellCenterWorld(cell).xy()));
            engine::GameObject* taker = events.ClickAt(c);
            EXPECT_EQ(taker, map.gameObject) << "went to " << (taker ? taker->Path() : std::string("nothing"));
            EXPECT_EQ(TileAt(cell)->state, MyTileState::Selected);
        }
    }
};

TEST_F(ScreenLayoutTest, DialogPanelsLeaveTheButtonRowAndTheTopBarFree) {
    Start(false);
    const Rect buttons = RectAt("Game/Canvas/Menu/Controls");
    const Rect topBar = RectAt("Game/Canvas/TopBar");
    engine::GameObject* container = driver->gm()->dialogControl->PanelParent();
    int panels = 0;
    for (auto& child : container->children()) {
        if (child->name == "Backdrop" || child->name == "BlackOut") continue;  // the screen-wide layers
        if (!child->GetComponent<engine::ui::RectTransform>()) continue;
        SCOPED_TRACE(child->name);
        const Rect r = engine::ui::RectTransform::WorldRectOf(child.get());
        EXPECT_FALSE(Overlap(r, buttons)) << "panel from " << r.y << " to " << r.yMax();
        EXPECT_FALSE(Overlap(r, topBar));
        ++panels;
    }
    EXPECT_GE(panels, 6);  // settings, offer, error, hero, camp, help, messages
}

// Every shipped level and the tutorial map (on which the game goes on after the tutorial, with
// the strip back) leave each cell a player can tap clear of the bars.
TEST_F(ScreenLayoutTest, NoTappableCellLiesUnderABar) {
    const std::vector<std::string> maps = {"1", "2", "3", "4", "tutorial"};
    for (const std::string& map : maps) {
        SCOPED_TRACE("map " + map);
        Start(false);
        if (map == "tutorial")
            Ground().LoadTutorialMap();
        else
            ASSERT_EQ(driver->Execute("load-level " + map, std::cout), "");
        Run(1);
        ExpectTappableCellsClear();
    }
}

// A map larger than every shipped level, put on the ground cell by cell, is taken in whole at
// the next frame and still keeps its cells clear of the bars.
TEST_F(ScreenLayoutTest, ALargerMapStillFitsBetweenTheBars) {
    Start(false);
    const engine::BoundsInt before = Ground()._ground->cellBounds();
    const auto& palette = Ground()._mapManager->levelTileList;
    engine::Tilemap& map = *Ground()._ground;
    for (int x = -9; x <= 10; ++x)
        for (int y = -14; y <= 13; ++y) {
            const bool edge = x == 10 || y == -14;
            map.SetTile({x, y, 0}, palette[edge ? 4 : 0]);  // water, ground
        }
    ASSERT_GT(map.cellBounds().size.x, before.size.x);
    driver->scene().StepFrames(1);
    ExpectTappableCellsClear();
}

// Each cell the opening uncovers (the camp, the hero, the trees around them) is drawn clear of
// the band the step messages are written on.
TEST_F(ScreenLayoutTest, TheTutorialBandHidesNoneOfTheOpenedMap) {
    Start(true);
    TutorialControl& tutorial = *driver->gm()->tutorial;
    ASSERT_TRUE(tutorial.btnNext->Press());
    driver->scene().StepFrames(240);
    ASSERT_EQ(tutorial.CurrentStep(), 2);
    const Rect band = engine::ui::RectTransform::WorldRectOf(tutorial.message->gameObject->parent());
    GroundControl& ground = *driver->gm()->mainBoard->ground;
    const engine::CameraView view = engine::Camera::MainView(&driver->scene());
    const float k = view.PixelsPerUnit();
    for (engine::Vector3Int cell : ground.GetAreaVector3IntList(TutorialControl::kOpenRadius)) {
        SCOPED_TRACE(std::to_string(cell.x) + "," + std::to_string(cell.y));
        const engine::Vector2 c = view.WorldToCanvas(ground._ground->GetCellCenterWorld(cell).xy());
        // The cell with what stands on it, up to a unit above its centre; the canvas of the
        // camera has y down, the interface's y up.
        const Rect drawn{c.x - 0.45f * k, engine::kReferenceHeight - c.y - 0.45f * k, 0.9f * k, 1.45f * k};
        EXPECT_FALSE(Overlap(drawn, band));
    }
}

// The battle window's parts each lie inside the window and clear of one another: the title above
// the two cards, the cards above the caption, the bar (with its pointer) and the row of buttons.
TEST_F(ScreenLayoutTest, TheBattleWindowPartsLieInsideItAndApart) {
    Start(false);
    const std::string window = "Game/Canvas/Battle/Window";
    const Rect outer = RectAt(window);
    const std::vector<std::string> parts = {"Title",  "Tobrin", "Enemy",   "Caption", "Pointer",
                                            "Attack", "Heal",   "Defence", "Run"};
    std::vector<Rect> rects;
    for (const std::string& part : parts) {
        const Rect r = RectAt(window + "/" + part);
        EXPECT_TRUE(r.x >= outer.x && r.xMax() <= outer.xMax() && r.y >= outer.y && r.yMax() <= outer.yMax())
            << part << " from " << r.y << " to " << r.yMax() << " in a window from " << outer.y << " to "
            << outer.yMax();
        rects.push_back(r);
    }
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(Overlap(rects[i], rects[j])) << parts[i] << " over " << parts[j];
}

// The words of the dialogs and of the battle window (titles, captions, notes, button names, and
// what each dialog writes when it is shown) each fit their label at its size: none runs onto the
// next row or off its panel.
TEST_F(ScreenLayoutTest, EveryLabelOfTheDialogsFitsItsBox) {
    Start(false);
    if (!engine::TextRenderer::Shared().Available()) GTEST_SKIP() << "no font to measure with";
    DialogControl& dialogs = *driver->gm()->dialogControl;
    int measured = 0;
    std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& obj) {
        for (auto* label : obj.GetComponents<engine::ui::Text>()) {
            if (label->text.empty()) continue;
            SCOPED_TRACE(obj.Path() + ": " + label->text);
            const Rect box = engine::ui::RectTransform::WorldRectOf(&obj);
            engine::TextStyle style;
            style.fontSize = label->fontSize;
            style.bold = label->fontStyle == engine::ui::FontStyle::Bold;
            const engine::Vector2 size = engine::TextRenderer::Shared().Measure(label->text, style, box.width);
            EXPECT_LE(size.x, box.width);
            EXPECT_LE(size.y, box.height);
            ++measured;
        }
        for (auto& child : obj.children()) visit(*child);
    };
    const std::vector<std::pair<std::string, std::function<void()>>> shows = {
        {"as built", [] {}},
        {"help", [&] { dialogs.ShowHelp(); }},
        {"camp", [&] { dialogs.ShowCampInfo(); }},
        {"hero", [&] { dialogs.ShowTobrinInfoPanel(); }},
        {"settings", [&] { dialogs.ShowSettings(); }},
        {"victory", [&] { dialogs.ShowEndGame("Victory!\n Tobrin was rescued and survived! \n Try the new map."); }},
        {"new day", [&] { dialogs.ShowNewDay(27, "\n[Tobrin's been starving for 100 hours]"); }},
    };
    for (const auto& [name, show] : shows) {
        SCOPED_TRACE(name);
        show();
        Run(1);
        visit(*dialogs.PanelParent());
        ASSERT_NE(driver->scene().Find("Game/Canvas/Battle/Window"), nullptr);
        visit(*driver->scene().Find("Game/Canvas/Battle/Window"));
    }
    EXPECT_GT(measured, 0);
}

// The top bar's counters keep five-digit stocks readable: each text fits its label on one line,
// and no label or icon of the bar runs into another or off the bar.
TEST_F(ScreenLayoutTest, TheTopBarKeepsFiveDigitStocksApart) {
    Start(false, {"_startWood=int:99999", "_startMeal=int:99999"});
    if (!engine::TextRenderer::Shared().Available()) GTEST_SKIP() << "no font to measure with";
    MainBoardControl& board = *driver->gm()->mainBoard;
    ASSERT_EQ(board.wood->value->text, "99999");
    ASSERT_EQ(board.meal->value->text, "99999");
    board.clock->hours->text = "20:30";  // the widest time of a day
    board.clock->days->text = "28";      // the last day of a default game
    const std::string bar = "Game/Canvas/TopBar";
    const Rect outer = RectAt(bar);
    const std::vector<std::string> parts = {"Hours",     "DayCaption", "Days",     "WoodIcon",
                                            "WoodValue", "FoodIcon",   "FoodValue"};
    std::vector<Rect> drawn;
    for (const std::string& part : parts) {
        SCOPED_TRACE(part);
        engine::GameObject* obj = driver->scene().Find(bar + "/" + part);
        ASSERT_NE(obj, nullptr);
        Rect r = RectAt(bar + "/" + part);
        if (auto* label = obj->GetComponent<engine::ui::Text>()) {
            engine::TextStyle style;
            style.fontSize = label->fontSize;
            style.bold = label->fontStyle == engine::ui::FontStyle::Bold;
            const engine::Vector2 line = engine::TextRenderer::Shared().Measure("0", style);
            const engine::Vector2 size = engine::TextRenderer::Shared().Measure(label->text, style, r.width);
            EXPECT_LE(size.x, r.width) << label->text;
            EXPECT_LE(size.y, line.y) << label->text << " takes more than one line";
        }
        EXPECT_TRUE(r.x >= outer.x && r.xMax() <= outer.xMax() && r.y >= outer.y && r.yMax() <= outer.yMax())
            << "from " << r.x << " to " << r.xMax() << " on a bar from " << outer.x << " to " << outer.xMax();
        drawn.push_back(r);
    }
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(Overlap(drawn[i], drawn[j])) << parts[i] << " over " << parts[j];
}

// The trip panel's sentence fits its label on one line for every total a day can plan, the
// decimals of a faster hero and a planned trip longer than the day included.
TEST_F(ScreenLayoutTest, TheTripSentenceFitsThePanel) {
    Start(false);
    if (!engine::TextRenderer::Shared().Available()) GTEST_SKIP() << "no font to measure with";
    PathCalculator& trip = *driver->gm()->mainBoard->pathCalculator;
    const engine::ui::Text& label = *trip._text;
    const Rect box = engine::ui::RectTransform::WorldRectOf(label.gameObject);
    engine::TextStyle style;
    style.fontSize = label.fontSize;
    style.bold = label.fontStyle == engine::ui::FontStyle::Bold;
    const engine::Vector2 line = engine::TextRenderer::Shared().Measure("Trip", style);
    for (float hours : {1.0f, 2.7f, 9.6f, 12.35f, 23.45f, 104.25f}) {
        SCOPED_TRACE(hours);
        trip.SetDuration(hours);
        const engine::Vector2 size = engine::TextRenderer::Shared().Measure(label.text, style, box.width);
        EXPECT_LE(size.x, box.width) << label.text;
        EXPECT_LE(size.y, line.y) << label.text << " takes more than one line";
    }
}

// Every message of the tutorial fits its band at the label's size, the longest step included.
TEST_F(ScreenLayoutTest, EveryTutorialMessageFitsItsBand) {
    Start(true);
    if (!engine::TextRenderer::Shared().Available()) GTEST_SKIP() << "no font to measure with";
    TutorialControl& tutorial = *driver->gm()->tutorial;
    const engine::ui::Text& label = *tutorial.message;
    const Rect box = engine::ui::RectTransform::WorldRectOf(label.gameObject);
    engine::TextStyle style;
    style.fontSize = label.fontSize;
    style.bold = label.fontStyle == engine::ui::FontStyle::Bold;
    std::vector<std::string> texts = {TutorialControl::kOpeningText};
    for (int step = 2; step <= 11; ++step) texts.push_back(tutorial.GetMessage(step));
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const engine::Vector2 size = engine::TextRenderer::Shared().Measure(text, style, box.width);
        EXPECT_LE(size.x, box.width);
        EXPECT_LE(size.y, box.height);
    }
}

}  // namespace
