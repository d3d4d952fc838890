/*
 * Tests the text commands that work the interface from outside: press, toggle, key, drag and
 * click, plus the list of buttons in the state report. A command is looked up by name, run with
 * string arguments and answers with an empty string when done or a text saying why it refused. The
 * small scene holds one captioned button, Ok, which counts its clicks, and one toggle, Music.
 * Commands and report sections live in shared registries, so the fixture clears them on both sides
 * of each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiGameFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/driver/DriverCommands.h"
#include "game/driver/StateReport.h"
#include "game/driver/UiCommands.h"
#include "game/ui/PanelControl.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Stands in for a real panel and counts how often the escape key reaches it.
struct EscapeCounter : PanelControl {
    int escapes = 0;
    void EscapePressed() override { ++escapes; }
};

class UiCommandsTest : public UiGameFixture {
protected:
    // The registries are emptied before registering, so what an earlier test left behind cannot
    // answer here.
    UiCommandsTest() {
        DriverCommands::Clear();
        StateReport::Clear();
        RegisterUiCommands(scene);
        auto* okObj = Box("Ok", {100, 100}, {200, 100});
        ok = okObj->AddComponent<Button>();
        auto* label = Box("Label", {0, 0}, {200, 100}, okObj, false)->AddComponent<Text>();
        // The colour tags are there on purpose: the button list must report the caption as plain
        // "OK".
        label->text = "<color=#FFFFFF>OK</color>";
        ok->onClick.AddListener([this] { ++okClicks; });
        music = Box("Music", {100, 300}, {100, 100})->AddComponent<Toggle>();
    }
    // Runs before the base fixture is destroyed, so commands tied to its scene are gone before the
    // scene is.
    ~UiCommandsTest() override {
        DriverCommands::Clear();
        StateReport::Clear();
    }
    // An unknown command gives a text too, so it shows up as a failed comparison and not as a null
    // call.
    std::string Run(const std::string& name, std::vector<std::string> args) {
        auto* h = DriverCommands::Find(name);
        if (!h) return "no command " + name;
        return (*h)(args);
    }
    Button* ok = nullptr;
    Toggle* music = nullptr;
    int okClicks = 0;
};

TEST_F(UiCommandsTest, PressAndToggleActOrSayWhyNot) {
    struct Case {
        const char* what;
        std::string command;
        std::vector<std::string> args;
        std::function<void()> setup;
        std::string refusal;  // fragment, "" = done
        int clicks;
    } cases[] = {
        {"press", "press", {"Canvas/Ok"}, [] {}, "", 1},
        {"no such path", "press", {"Canvas/Nope"}, [] {}, "no object at Canvas/Nope", 0},
        {"not a button", "press", {"Canvas/Ok/Label"}, [] {}, "no button at", 0},
        {"not interactable", "press", {"Canvas/Ok"}, [this] { ok->interactable = false; }, "not interactable", 0},
        {"inactive", "press", {"Canvas/Ok"}, [this] { ok->gameObject->SetActive(false); }, "not active", 0},
        {"group closed",
         "press",
         {"Canvas/Ok"},
         [this] { ok->gameObject->AddComponent<CanvasGroup>()->interactable = false; },
         "not interactable",
         0},
        {"usage", "press", {}, [] {}, "usage", 0},
    };
    // The cases share one button, so each pass first undoes what the previous setup did. The
    // "group closed" case adds a CanvasGroup that stays on the object; opening every group again
    // keeps it from blocking later cases.
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ok->interactable = true;
        ok->gameObject->SetActive(true);
        for (auto* g : ok->gameObject->GetComponents<CanvasGroup>()) g->interactable = true;
        okClicks = 0;
        c.setup();
        std::string r = Run(c.command, c.args);
        if (c.refusal.empty())
            EXPECT_EQ(r, "");
        else
            EXPECT_NE(r.find(c.refusal), std::string::npos) << r;
        // A refusal must also leave the button alone: the click count stays 0.
        EXPECT_EQ(okClicks, c.clicks);
    }
    // The toggle starts off, so a single press turns it on.
    EXPECT_EQ(Run("toggle", {"Canvas/Music"}), "");
    EXPECT_TRUE(music->isOn());
    EXPECT_NE(Run("toggle", {"Canvas/Ok"}).find("no toggle"), std::string::npos);
}

TEST_F(UiCommandsTest, KeyEscapeReachesPanelsInTheNextFrame) {
    auto* panel = Box("Panel", {0, 0}, {10, 10})->AddComponent<EscapeCounter>();
    EXPECT_EQ(Run("key", {"escape"}), "");
    // The key is only queued by the command: nothing has arrived yet. Two frames later the count
    // is 1 and not 2, so one key press is delivered once.
    EXPECT_EQ(panel->escapes, 0);
    scene.StepFrames(2);
    EXPECT_EQ(panel->escapes, 1);
    EXPECT_NE(Run("key", {"space"}).find("unknown key"), std::string::npos);
}

TEST_F(UiCommandsTest, DragAndClickParseTheirArguments) {
    // "x" is not a number, so the usage text comes back. The next call has valid numbers and fails
    // for another reason: a plain button cannot be dragged.
    EXPECT_NE(Run("drag", {"Canvas/Ok", "x", "3"}).find("usage"), std::string::npos);
    EXPECT_NE(Run("drag", {"Canvas/Ok", "10", "0"}).find("nothing there takes a drag"), std::string::npos);
    // The point lies on the Ok button, so a click by coordinates runs the same listener as a press
    // by path.
    EXPECT_EQ(Run("click", {"150", "150"}), "");
    EXPECT_EQ(okClicks, 1);
    EXPECT_NE(Run("click", {"150"}).find("usage"), std::string::npos);
}

// Inactive buttons are left out, while disabled ones are listed with interactable false. A button
// without a text gets an empty caption, and the toggle does not appear at all.
TEST_F(UiCommandsTest, ButtonsStateListsActiveButtons) {
    auto* hidden = Box("Hidden", {0, 0}, {10, 10})->AddComponent<Button>();
    hidden->gameObject->SetActive(false);
    auto* off = Box("Off", {0, 0}, {10, 10})->AddComponent<Button>();
    off->interactable = false;
    auto state = StateReport::Collect();
    nlohmann::ordered_json expected = nlohmann::ordered_json::array();
    expected.push_back({{"path", "Canvas/Ok"}, {"caption", "OK"}, {"interactable", true}});
    expected.push_back({{"path", "Canvas/Off"}, {"caption", ""}, {"interactable", false}});
    EXPECT_EQ(state["buttons"], expected);
}

}  // namespace
