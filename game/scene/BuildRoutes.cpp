#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/menus/TutorialControl.h"
#include "game/routes/PathCalculator.h"
#include "game/routes/PathInfoControl.h"
#include "game/routes/PathInfoView.h"
#include "game/routes/PathLine.h"
#include "game/routes/PathLineControl.h"
#include "game/routes/TobrinMoveControl.h"
#include "game/routes/WayPointControl.h"
#include "game/routes/WaypointsControl.h"
#include "game/scene/Builders.h"
#include "game/scene/UiParts.h"
#include "game/survival/MainBoardControl.h"
#include "game/survival/TobrinControl.h"
#include "game/world/GroundControl.h"

using engine::GameObject;
namespace ui = engine::ui;

namespace {
// Drawn above the ground and its tile objects, below the hero (50) and the point panel (100).
constexpr int kLineOrder = 30;
constexpr int kPointOrder = 40;
constexpr int kInfoOrder = 45;

// The walker's reach: under the inner radius of a cell (0.433 for cells 0.866 apart), so that
// when the next step or the work starts the hero already stands in the cell he was heading for
// and the cell tests (work, unloading on the base, the next request's start) read that cell.
constexpr float kReachDistance = 0.4f;

engine::Template PointTemplate() {
    return {"RoutePoint", [](GameObject& root) {
                auto* sprite = root.AddComponent<engine::SpriteRenderer>();
                sprite->sprite = engine::SpriteLibrary::Shared().Get("route_point");
                sprite->sortingOrder = kPointOrder;
                root.AddComponent<WayPointControl>();
            }};
}

engine::Template LineTemplate() {
    return {"PathLine", [](GameObject& root) {
                auto* renderer = root.AddComponent<engine::LineRenderer>();
                renderer->color = engine::Color::Hex(0xC96A22, 0.9f);
                renderer->width = 0.09f;
                renderer->style = engine::LineStyle::Dashed;
                renderer->sortingOrder = kLineOrder;
                root.AddComponent<PathLine>()->_line = renderer;
            }};
}

engine::Template InfoTemplate() {
    return {"PathInfo", [](GameObject& root) {
                auto* text = root.AddComponent<ui::Text>();
                text->SetEnabled(false);  // held here, drawn by the view on the map
                root.AddComponent<PathInfoControl>()->text = text;
                auto* view = root.AddComponent<PathInfoView>();
                view->text = text;
                view->sortingOrder = kInfoOrder;
            }};
}

// The trip panel hangs just under the top bar and is drawn before it, so it slides out from
// behind the bar.
PathCalculator* BuildTripPanel(SceneContext& ctx) {
    GameObject* canvas = ctx.canvas;
    if (!canvas) return nullptr;
    auto* panel = uiparts::Rect(ctx.scene, "TripPanel", canvas, {0.5f, 1}, {0, PathCalculator::kHiddenY}, {1000, 100});
    uiparts::AddImage(panel, "panel");
    // As wide as the top bar allows: the sentence stays on one line with a total such as 104.25.
    auto* text = uiparts::Label(ctx.scene, "Text", panel, {0.5f, 0.5f}, {0, 0}, {960, 90}, 44);
    if (GameObject* top = canvas->Find("TopBar")) panel->SetSiblingIndex(top->GetSiblingIndex());
    auto* calculator = panel->AddComponent<PathCalculator>();
    calculator->rect = ui::RectTransform::Of(panel);
    calculator->_text = text;
    panel->SetActive(false);
    return calculator;
}
}  // namespace

void BuildRoutes(SceneContext& ctx) {
    GameObject* parent = ctx.world ? ctx.world : ctx.root;
    auto* routeObject = ctx.scene.CreateObject("Route", parent);
    auto* route = routeObject->AddComponent<WaypointsControl>();
    route->_pointTemplate = PointTemplate();
    route->container = ctx.scene.CreateObject("RoutePoints", routeObject);
    auto* lines = ctx.scene.CreateObject("RouteLines", routeObject)->AddComponent<PathLineControl>();
    lines->_lineTemplate = LineTemplate();
    lines->_pathInfoTemplate = InfoTemplate();
    route->_line = lines;

    TobrinMoveControl* walker = nullptr;
    if (auto* hero = ctx.scene.FindComponent<TobrinControl>()) {
        walker = hero->gameObject->AddComponent<TobrinMoveControl>();
        hero->tobrinMove = walker;
        route->tobrin = hero->gameObject;
    }
    if (walker) {
        walker->SetNextWaypointDistance(kReachDistance);
        walker->theWay = route;
        route->tobrinMove = walker;
        // Back at base in the tutorial: the tutorial the game holds at that moment takes its step.
        engine::Ref<GameManager> gm = ctx.gm;
        walker->returnedToBase = [gm] {
            if (gm && gm->tutorial) gm->tutorial->ReturnToBase();
        };
    }

    PathCalculator* panel = BuildTripPanel(ctx);
    MainBoardControl* board = ctx.gm ? ctx.gm->mainBoard.get() : nullptr;
    if (board) {
        board->targets = route;
        board->pathCalculator = panel;
        if (!board->tobrin && walker) board->tobrin = walker->GetComponent<TobrinControl>();
    }
    if (auto* ground = ctx.scene.FindComponent<GroundControl>()) ground->_path = route;
}
