/*
 * Turns one multi-target path request into coloured line segments that expire. GetPath submits the
 * request with the children's positions as targets, OnPathComplete receives the reply and appends
 * the steps of each found path to _lines, and Draw projects those segments to the screen. A
 * target's index is its child's place in the list at the time of the request.
 */
#include "game/routes/MultiRouteProbe.h"

#include <array>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/pathfinding/MultiTargetPath.h"
#include "engine/pathfinding/PathFinder.h"
#include "engine/render/RenderContext.h"

using engine::Vector3;

void MultiRouteProbe::GetPath() {
    std::vector<Vector3> targets;
    for (auto& child : gameObject->children()) targets.push_back(child->GetPosition());
    engine::Ref<MultiRouteProbe> self = this;
    auto path = engine::MultiTargetPath::Construct(gameObject->GetPosition(), targets,
                                                   [self](const std::shared_ptr<engine::Path>& p) {
                                                       if (self) self->OnPathComplete(p);
                                                   });
    engine::PathFinder::Submit(path);
}

engine::Color MultiRouteProbe::IndexColor(int index) {
    static constexpr std::array<engine::Color, 6> kColors = {
        engine::Color::Hex(0xE05A4F), engine::Color::Hex(0x4FA36B), engine::Color::Hex(0x4A90C8),
        engine::Color::Hex(0xF2C038), engine::Color::Hex(0x9B59B6), engine::Color::Hex(0x38C6C2)};
    // The six colours repeat: index 7 gives 7 % 6 = 1, the second one.
    return kColors[static_cast<std::size_t>(index) % kColors.size()];
}

void MultiRouteProbe::OnPathComplete(const std::shared_ptr<engine::Path>& p) {
    engine::Debug::Log("Got Callback");
    if (p->error()) {
        engine::Debug::Log("Ouch, the path returned an error\nError: " + p->errorLog());
        return;
    }
    auto* multi = dynamic_cast<engine::MultiTargetPath*>(p.get());
    if (!multi) {
        engine::Debug::LogError("The path was not a multi-target path");
        return;
    }
    // All segments of one reply share this end time: a reply at time 25 is shown until 35.
    // Segments of earlier replies stay until their own time is up.
    const double until = engine::Time::time() + kLineSeconds;
    for (std::size_t i = 0; i < multi->targetPoints.size(); ++i) {
        // A target without an entry in targetsFound counts as not found.
        const bool found = i < multi->targetsFound.size() && multi->targetsFound[i];
        if (!found) {
            engine::Debug::Log("Path number " + std::to_string(i) + " could not be found");
            continue;
        }
        const auto& points = multi->vectorPaths[i];
        engine::Color color = IndexColor(static_cast<int>(i));
        color.a = 0.5f;
        // Joins neighbouring points, so 4 points give 3 segments and a path of a single point
        // gives none.
        for (std::size_t j = 1; j < points.size(); ++j) _lines.push_back({points[j - 1], points[j], color, until});
    }
}

std::vector<MultiRouteProbe::DebugLine> MultiRouteProbe::Lines() const {
    std::vector<DebugLine> out;
    const double now = engine::Time::time();
    for (auto& l : _lines)
        if (l.until > now) out.push_back(l);
    return out;
}

void MultiRouteProbe::Draw(engine::RenderContext& ctx) {
    // Expired segments leave the list only here; Lines, being const, just filters them out of its
    // copy.
    std::erase_if(_lines, [now = engine::Time::time()](const DebugLine& l) { return l.until <= now; });
    for (auto& l : _lines) {
        const engine::Vector2 pts[2] = {ctx.WorldToScreen(l.from.xy()), ctx.WorldToScreen(l.to.xy())};
        ctx.DrawPolyline(pts, 2.0f, l.color);
    }
}
