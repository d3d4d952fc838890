// Where the interface puts things on the 1080 x 1920 canvas, on the whole game built headless:
// the dialogs leave the button row free, and the tutorial's message band hides none of the map
// that the tutorial opens around the camp.
#include <gtest/gtest.h>

#include "support/HeadlessGameTest.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasTransform.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextStyle.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/menus/TutorialControl.h"
#include "game/survival/MainBoardControl.h"
#include "game/ui/DialogControl.h"
#include "game/world/GroundControl.h"

namespace {

using engine::ui::Rect;

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

class ScreenLayoutTest : public HeadlessGameTest {
protected:
    void Start(bool firstRun) {
        engine::PlayerPrefs::DeleteAll();
        HeadlessOptions options;
        options.seed = 2;
        if (!firstRun) options.prefs = {"isFirstRun=int:0"};
        Build(options);
        driver->scene().StepFrames(120);
    }
    Rect RectAt(const std::string& path) {
        engine::GameObject* obj = driver->scene().Find(path);
        EXPECT_NE(obj, nullptr) << path;
        return obj ? engine::ui::RectTransform::WorldRectOf(obj) : Rect{};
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
