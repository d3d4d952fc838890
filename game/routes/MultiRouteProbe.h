#pragma once
// A debugging aid for the path finder, used by nothing in the game: GetPath asks for a path from
// the probe's object to each of its child objects and draws each path found as a thin line on
// the map for 10 seconds.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/pathfinding/Path.h"
#include "engine/render/Drawable.h"
#include "game/core/GameComponent.h"

class MultiRouteProbe : public GameComponent, public engine::Drawable {
public:
    static constexpr float kLineSeconds = 10;

    void GetPath();
    void OnPathComplete(const std::shared_ptr<engine::Path>& p);

    struct DebugLine {
        engine::Vector3 from, to;
        engine::Color color;
        double until;  // scaled time when it goes
    };
    // The lines still shown.
    std::vector<DebugLine> Lines() const;
    // The colour of the path to target i.
    static engine::Color IndexColor(int index);

    engine::RenderLayer Layer() const override { return engine::RenderLayer::World; }
    int SortingOrder() const override { return 200; }
    void Draw(engine::RenderContext& ctx) override;

private:
    std::vector<DebugLine> _lines;
};
