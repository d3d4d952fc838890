#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/world/MousePointerClicker.h"
#include "support/UiBox.h"

using engine::Vector2;

namespace {

class MousePointerClickerTest : public ::testing::Test {
protected:
    MousePointerClickerTest() {
        scene.MakeCurrent();
        auto* cam = scene.CreateObject("Main Camera")->AddComponent<engine::Camera>();
        auto* canvasObject = scene.CreateObject("Canvas");
        auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        canvasObject->AddComponent<engine::ui::RectTransform>();
        // A panel whose pivot point is (340, 260): lower-left pivot at (300, 200) inside a
        // holder at (40, 60).
        auto* holder = UiBox(scene, canvasObject, "Holder", {40, 60}, {800, 800}, false);
        lowerLeft = UiBox(scene, holder, "Panel", {300, 200}, {400, 200})->GetComponent<engine::ui::RectTransform>();
        // A centred panel: its pivot point is the canvas centre (540, 960).
        centred = scene.CreateObject("Centre", canvasObject)->AddComponent<engine::ui::RectTransform>();
        centred->sizeDelta = {400, 200};
        clicker = scene.CreateObject("Pointer logger")->AddComponent<MousePointerClicker>();
        clicker->canvas = canvas;
        clicker->camera = cam;
        engine::ui::EventSystem::Of(scene);
        scene.StepFrames(1);
        engine::Debug::ClearEntries();
    }
    // The pointer lines written since the last call.
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (auto& e : engine::Debug::Entries())
            if (e.type == engine::LogType::Log &&
                (e.text.rfind("World position = ", 0) == 0 || e.text.rfind("In canvas position = ", 0) == 0))
                out.push_back(e.text);
        engine::Debug::ClearEntries();
        return out;
    }
    engine::ui::EventSystem& events() { return engine::ui::EventSystem::Of(scene); }
    void Frame() { scene.StepFrames(1); }

    engine::Scene scene;
    engine::ui::RectTransform* lowerLeft = nullptr;
    engine::ui::RectTransform* centred = nullptr;
    MousePointerClicker* clicker = nullptr;
};

}  // namespace

// Every frame with the pointer held writes both lines, the second in the panel's own
// coordinates from its pivot; a frame without a press writes nothing.
TEST_F(MousePointerClickerTest, LogsThePointerInEveryHeldFrame) {
    struct Case {
        const char* name;
        engine::ui::RectTransform* panel;
        std::string pressed, dragged;  // the canvas lines at (640, 1010), then at (300.5, 140)
    };
    const Case cases[] = {
        {"a centred panel", centred, "(100.00, 50.00)", "(-239.50, -820.00)"},
        {"a nested panel pivoted at its corner", lowerLeft, "(300.00, 750.00)", "(-39.50, -120.00)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicker->m_parent = c.panel;
        Frame();
        EXPECT_TRUE(Lines().empty()) << "nothing held";

        events().QueuePointerDown({640, 1010});
        Frame();
        const std::vector<std::string> atPress = {"World position = (640.00, 1010.00, 0.00)",
                                                  "In canvas position = " + c.pressed};
        EXPECT_EQ(Lines(), atPress);
        Frame();
        EXPECT_EQ(Lines(), atPress) << "held still, logged again";

        events().QueuePointerMove({300.5f, 140});
        Frame();
        EXPECT_EQ(Lines(), (std::vector<std::string>{"World position = (300.50, 140.00, 0.00)",
                                                     "In canvas position = " + c.dragged}));

        events().QueuePointerUp({300.5f, 140});
        Frame();
        Frame();
        EXPECT_TRUE(Lines().empty()) << "released";
    }
}

// Without a rectangle to convert into, the screen line is still written and the missing field
// is named once.
TEST_F(MousePointerClickerTest, WithoutAParentOnlyThePointerIsLogged) {
    events().QueuePointerDown({10, 20});
    Frame();
    Frame();
    int warnings = 0;
    for (auto& e : engine::Debug::Entries())
        if (e.type == engine::LogType::Warning && e.text.find("m_parent") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>(2, "World position = (10.00, 20.00, 0.00)")));
    events().QueuePointerUp({10, 20});
    Frame();
}
