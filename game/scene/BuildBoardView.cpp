#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/routes/PathCalculator.h"
#include "game/scene/Builders.h"
#include "game/world/BoardViewControl.h"

namespace {
// Room left between a tappable cell and a bar or the canvas edge, in canvas pixels.
constexpr float kMargin = 12;
}  // namespace

// The free area is what the bars leave of the canvas, each bar taken where it can be while a
// day is played: the top bar, the trip panel slid out under it, the row of the menu buttons,
// and the settings strip's whole column, since the player drags the strip up and down freely.
void BuildBoardView(SceneContext& ctx) {
    auto* view = ctx.scene.FindComponent<BoardViewControl>();
    if (!view || !ctx.canvas) return;
    namespace ui = engine::ui;
    float top = engine::kReferenceHeight, bottom = 0, right = engine::kReferenceWidth;
    if (engine::GameObject* bar = ctx.canvas->Find("TopBar"))
        top = std::min(top, ui::RectTransform::WorldRectOf(bar).y);
    if (engine::GameObject* trip = ctx.canvas->Find("TripPanel")) {
        const float slide = PathCalculator::kShownY - PathCalculator::kHiddenY;
        top = std::min(top, ui::RectTransform::WorldRectOf(trip).y + slide);
    }
    if (engine::GameObject* row = ctx.canvas->Find("Menu/Controls"))
        bottom = std::max(bottom, ui::RectTransform::WorldRectOf(row).yMax());
    if (engine::GameObject* strip = ctx.canvas->Find("Menu/SettingsStrip"))
        right = std::min(right, ui::RectTransform::WorldRectOf(strip).x);
    // Interface rectangles have y up; the camera's canvas has y down.
    const ui::Rect free{kMargin, bottom + kMargin, right - 2 * kMargin, top - bottom - 2 * kMargin};
    view->freeArea = ui::Canvas::ToPixels(free);
    view->Fit();
}
