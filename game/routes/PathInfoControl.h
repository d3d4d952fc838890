#pragma once
// One duration marker on a leg: the game hours the leg takes, one cell past the leg's first
// drawn point. Made by the route display; its object is active only while the PATHINFOPOINT
// setting is on.
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/core/GameComponent.h"

class PathInfoControl : public GameComponent {
public:
    engine::Ref<engine::ui::Text> text;

    using GameComponent::Show;  // the plain show stays beside the one that sets the value
    void Show(float value);
    void Hide();
    float Value() const { return _value; }

private:
    float _value = 0;
};
