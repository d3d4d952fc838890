#pragma once
// Base of the pressable controls (buttons, toggles, sliders): the interactable switch and the
// look of the normal, pressed and disabled states, shown on the target graphic as its tint (and,
// when pressedSprite / disabledSprite are named and the target is an image, as its sprite; a
// state shown by a sprite of its own is not tinted).
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {

class Image;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class State { Normal, Pressed, Disabled };

    bool interactable = true;
    // The graphic whose colour shows the state (usually the control's own image).
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::string pressedSprite;
    std::string disabledSprite;

    // Its own switch, the canvas groups above it, and its object active.
    bool IsInteractable() const;
    State CurrentState() const;
    bool pressed() const { return _pressed; }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    void ApplyLook();
    bool _pressed = false;
    std::string _normalSprite;
    bool _normalSpriteTaken = false;
    // The target graphic as an image, found once per target (the look is applied every frame).
    const Graphic* _imageOf = nullptr;
    Image* _image = nullptr;
};

}  // namespace engine::ui
