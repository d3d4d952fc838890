#pragma once
// Shows a button's state through the sprite of its face: "button", "button_pressed" and
// "button_disabled" (the face's colour stays as the button's tint sets it).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

class ButtonLook : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> face;
    std::string normalSprite = "button";
    std::string pressedSprite = "button_pressed";
    std::string disabledSprite = "button_disabled";

    void LateUpdate() override;
};
