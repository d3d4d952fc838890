#pragma once
// The trip panel under the top bar: "The trip will take about N hours" for the route as last
// drawn. It slides in at every route request and out when a drawing totals 0 hours, at night and
// after a lost battle; in the tutorial it is left alone. The main board holds it as
// pathCalculator and initialises it; the route display passes it the total.
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameComponent.h"

class PathCalculator : public GameComponent {
public:
    static constexpr float kShownY = -150;
    static constexpr float kHiddenY = 0;
    static constexpr float kSlideSeconds = 0.2f;

    engine::Ref<engine::ui::RectTransform> rect;
    engine::Ref<engine::ui::Text> _text;

    void Initialize();
    void ShowPanel();
    void HidePanel();
    void UpdateUI();
    void SetDuration(float pathDuration);
    float CurPathLength() const { return _curPathLength; }

    // "The trip will take about 2.7 hours" ("1 hour" for exactly one).
    static std::string TripText(float hours);

private:
    float _curPathLength = 0;
};
