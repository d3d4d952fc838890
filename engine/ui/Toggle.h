#pragma once
// An on/off switch. A click flips it. onValueChanged is raised whenever the value changes, also
// when it is set from code, but not when it is set to the value it already has. The optional
// graphic (a check mark) is enabled only while the toggle is on.
#include "engine/ui/Selectable.h"
#include "engine/ui/ValueEvent.h"

namespace engine::ui {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    ValueEvent<bool> onValueChanged;
    Ref<Graphic> graphic;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Awake() override;
    // Keeps the check mark in step even when it was linked after the toggle woke.
    void LateUpdate() override;
    void OnPointerClick(PointerEventData& e) override;
    // Flips the toggle as a click would (when interactable); returns whether it did.
    bool Press();

private:
    void ShowGraphic();
    bool _isOn = false;
};

}  // namespace engine::ui
