#pragma once
// A dismissible greeting panel: its button hides the panel.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameComponent.h"

class GreetingControl : public GameComponent {
public:
    engine::Ref<engine::ui::Text> header;
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::ui::Button> button;

    void Awake() override;
    // Does nothing.
    void CheckFirstRun() {}

private:
    void ButtonClicked();
};
