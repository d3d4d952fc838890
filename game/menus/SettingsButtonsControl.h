#pragma once
// The strip with the settings and help buttons at the side of the board: it slides away at
// nightfall (and is then deactivated), slides back on a new day and a new game, and follows a
// vertical drag within its parent (the canvas).
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandlers.h"
#include "game/core/GameComponent.h"

class SettingsButtonsControl : public GameComponent, public engine::ui::IDragHandler {
public:
    engine::Ref<engine::ui::Button> btnSettings;
    engine::Ref<engine::ui::Button> btnHelp;

    static constexpr float SlideOffset = 250.0f;
    static constexpr float SlideTime = 0.1f;

    void Initialize();
    void SlideHide();
    void SlideShow();
    // Follows the finger's height, x left alone; the whole strip stays inside its parent.
    void OnDrag(engine::ui::PointerEventData& e) override;

    engine::Vector3 StartPosition() const { return _startPosition; }

private:
    void OnNewGame();
    void OnSettingsClick();
    void OnHelpClick();

    engine::Vector3 _startPosition{};
    engine::Tween _hide;
};
