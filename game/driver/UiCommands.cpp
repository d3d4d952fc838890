/*
 * Turns script commands into interface input and reports the buttons on screen. Press and toggle
 * share one template that finds the object by path and hands it to TapControl, which checks the
 * control's state and reach before it clicks. Drag makes the same reach check but asks for no
 * particular control, click goes to the event system unchecked, and pointer and key queue their
 * input. A refusal is answered with its reason, an accepted tap with an empty string. The
 * callbacks hold a plain pointer to the scene, so the scene must live as long as they stay
 * registered.
 */
#include "game/driver/UiCommands.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/InputQueue.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "game/driver/DriverCommands.h"
#include "game/driver/StateReport.h"

using engine::GameObject;
using engine::ui::EventSystem;
using Args = std::vector<std::string>;

namespace {

// The whole text has to be a number: "12px" stops at the p and fails, and so do an empty text and
// "+5", since from_chars takes no leading plus sign.
bool ParseFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc{} && r.ptr == end;
}

std::string Joined(const Args& args, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < args.size(); ++i) out += (i > from ? " " : "") + args[i];
    return out;
}

// Object names may hold blanks, so the path is the rest of the line.
GameObject* FindPath(engine::Scene& scene, const std::string& path) {
    return path.empty() ? nullptr : scene.Find(path);
}

// A finger reaches the object when its centre is on the screen and nothing lies on top there;
// "" or why not.
std::string Reach(engine::Scene& scene, GameObject* obj, const std::string& what) {
    const engine::Vector2 centre = engine::ui::RectTransform::WorldRectOf(obj).center();
    if (!engine::ui::Canvas::ReferenceRect().Contains(centre)) return what + " is off the screen: " + obj->Path();
    // The covering object is looked for after the screen test, so a centre outside the screen is
    // reported as that and not as covered.
    if (GameObject* cover = EventSystem::Of(scene).CoveringObject(obj))
        return what + " " + obj->Path() + " is covered by " + cover->Path();
    return {};
}

template <class Control>
std::string PressControl(engine::Scene& scene, const Args& args, const char* kind) {
    if (args.empty()) return std::string("usage: ") + (kind == std::string("button") ? "press" : "toggle") + " PATH";
    std::string path = Joined(args, 0);
    GameObject* obj = FindPath(scene, path);
    if (!obj) return "no object at " + path;
    // TapControl accepts any Selectable, so the exact kind is checked here; without this, "press"
    // on a toggle's path would tap the toggle.
    if (!obj->GetComponent<Control>()) return std::string("no ") + kind + " at " + path;
    return TapControl(scene, obj, std::string("the ") + kind);
}

}  // namespace

std::string TapControl(engine::Scene& scene, GameObject* obj, const std::string& what) {
    if (!obj) return "no " + what;
    auto* control = obj->GetComponent<engine::ui::Selectable>();
    if (!control) return "no " + what + " at " + obj->Path();
    // State is checked before reach, so a hidden control is reported as not active rather than as
    // covered or off the screen.
    if (!obj->activeInHierarchy()) return what + " is not active: " + obj->Path();
    if (!control->IsInteractable()) return what + " is not interactable: " + obj->Path();
    if (std::string out = Reach(scene, obj, what); !out.empty()) return out;
    EventSystem& events = EventSystem::Of(scene);
    GameObject* taker = events.ClickAt(engine::ui::RectTransform::WorldRectOf(obj).center());
    // Reach only predicts the outcome; the object that took the click decides it. Null, when
    // nothing took it, counts as a failure too.
    if (taker != obj) return what + " " + obj->Path() + " did not take the tap";
    return {};
}

namespace {

void CollectButtons(const GameObject& obj, nlohmann::ordered_json& out) {
    // Stops the walk for the whole subtree. As the parents were tested on the way down, activeSelf
    // is enough to know that the object is active in the hierarchy.
    if (!obj.activeSelf()) return;
    for (auto* b : obj.GetComponents<engine::ui::Button>()) {
        // A disabled button component is left out, while an enabled one that can't be pressed is
        // listed with "interactable" false.
        if (!b->enabled()) continue;
        out.push_back({{"path", obj.Path()}, {"caption", b->Caption()}, {"interactable", b->IsInteractable()}});
    }
    for (auto& ch : obj.children()) CollectButtons(*ch, out);
}

}  // namespace

void RegisterUiCommands(engine::Scene& scene) {
    engine::Scene* s = &scene;
    DriverCommands::Add("press", [s](const Args& a) { return PressControl<engine::ui::Button>(*s, a, "button"); });
    DriverCommands::Add("toggle", [s](const Args& a) { return PressControl<engine::ui::Toggle>(*s, a, "toggle"); });
    DriverCommands::Add("drag", [s](const Args& a) -> std::string {
        float dx = 0, dy = 0;
        // The size test comes first because the two lookups from the end need at least two
        // arguments; the third guarantees a path.
        if (a.size() < 3 || !ParseFloat(a[a.size() - 2], dx) || !ParseFloat(a[a.size() - 1], dy))
            return "usage: drag PATH DX DY";
        // All but the last two arguments form the path: Canvas/My, Item, 10, -5 drags "Canvas/My
        // Item" by (10, -5).
        Args pathParts(a.begin(), a.end() - 2);
        std::string path = Joined(pathParts, 0);
        GameObject* obj = FindPath(*s, path);
        if (!obj) return "no object at " + path;
        if (!obj->activeInHierarchy()) return "not active: " + path;
        if (std::string out = Reach(*s, obj, "the object"); !out.empty()) return out;
        return EventSystem::Of(*s).Drag(obj, {dx, dy});
    });
    DriverCommands::Add("click", [s](const Args& a) -> std::string {
        float x = 0, y = 0;
        if (a.size() != 2 || !ParseFloat(a[0], x) || !ParseFloat(a[1], y)) return "usage: click X Y";
        EventSystem::Of(*s).ClickAt({x, y});
        return {};
    });
    DriverCommands::Add("pointer", [s](const Args& a) -> std::string {
        const char* usage = "usage: pointer down|move|up X Y [ID], or pointer cancel";
        if (a.size() == 1 && a[0] == "cancel") {
            engine::InputQueue::Get().PushCancel();
            return {};
        }
        if (a.size() != 3 && a.size() != 4) return usage;
        engine::InputKind kind;
        if (a[0] == "down")
            kind = engine::InputKind::PointerDown;
        else if (a[0] == "move")
            kind = engine::InputKind::PointerMove;
        else if (a[0] == "up")
            kind = engine::InputKind::PointerUp;
        else
            return usage;
        float x = 0, y = 0;
        int id = 0;
        // from_chars also reads "nan" and "inf", so the finite test keeps such values out of the
        // pixel conversion and the queue.
        if (!ParseFloat(a[1], x) || !ParseFloat(a[2], y) || !std::isfinite(x) || !std::isfinite(y)) return usage;
        if (a.size() == 4) {
            const char* end = a[3].data() + a[3].size();
            auto r = std::from_chars(a[3].data(), end, id);
            // Refuses an ID that isn't a whole number from 0 up: "1.5" leaves ".5" unread, and
            // "-1" parses but is negative.
            if (r.ec != std::errc{} || r.ptr != end || id < 0) return usage;
        }
        // The window's queue counts pixels from the top.
        engine::InputQueue::Get().PushPointer(kind, engine::ui::Canvas::ToPixels(engine::Vector2{x, y}), id, s);
        return {};
    });
    DriverCommands::Add("key", [s](const Args& a) -> std::string {
        if (a.size() != 1) return "usage: key escape";
        if (a[0] != "escape") return "unknown key: " + a[0] + " (known: escape)";
        EventSystem::Of(*s).QueueBackKey();
        return {};
    });
    StateReport::Add("buttons", [s] {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (auto& r : s->roots()) CollectButtons(*r, out);
        return out;
    });
}
