#pragma once
// The strip with the settings and help buttons at the side of the board: it slides away at
// nightfall (and is then deactivated), slides back on a new day, and follows a vertical drag.
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "game/core/GameComponent.h"
#include "game/survival/UiLinks.h"

class SettingsButtonsControl : public GameComponent {
public:
    ButtonLink btnSettings;
    ButtonLink btnHelp;

    static constexpr float SlideOffset = 250.0f;
    static constexpr float SlideTime = 0.1f;

    void Initialize();
    void SlideHide();
    void SlideShow();
    // A drag event whose pointer hit the world at height worldY.
    void OnDrag(float worldY);

    engine::Vector3 StartPosition() const { return _startPosition; }

private:
    void OnSettingsClick();
    void OnHelpClick();
    // Moves the strip's local x (or world y) over the slide time, eased out; the newest move of
    // an axis wins.
    engine::Sequence MoveX(float to, bool deactivateAtEnd, unsigned ticket);
    engine::Sequence MoveY(float to, unsigned ticket);

    engine::Vector3 _startPosition{};
    unsigned _xTicket = 0;
    unsigned _yTicket = 0;
};
