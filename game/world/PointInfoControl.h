#pragma once
// The point panel: shows the wood and the work hours of a newly selected cell 1.5 units above
// its centre. The tap handler and the end of the hero's work hide it. With _Use off the texts
// are still written and the panel moved, but it stays hidden.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class TileControl;

class PointInfoControl : public engine::Component {
public:
    bool _Use = true;
    engine::Ref<engine::ui::Text> _woodText;
    engine::Ref<engine::ui::Text> _timeText;

    void Show(const TileControl* tile, engine::Vector3 position);
    void Hide();

    // A float as the game prints hours: 2, 1.5, 0.25.
    static std::string FormatNumber(float value);
};
