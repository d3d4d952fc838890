#pragma once
// A pressable button: a pointer click (down and up on it) raises onClick while the button is
// interactable. Press() does the same from code (the headless driver, tests).
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Raises onClick when interactable; returns whether it did.
    bool Press();
    // The visible text of the first label on the button or below it ("" when none).
    std::string Caption() const;
};

}  // namespace engine::ui
