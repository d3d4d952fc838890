/*
 * Keeps an on/off value and a graphic that follows it, refreshed on waking, on a change and in
 * LateUpdate. Clicks go through Press to SetIsOn.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) {
        ShowGraphic();
        return;
    }
    // Stored before the event, so a listener that reads isOn gets the new value.
    _isOn = on;
    ShowGraphic();
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) { Press(); }

bool Toggle::Press() {
    if (!IsInteractable()) return false;
    SetIsOn(!_isOn);
    return true;
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(_isOn);
}

}  // namespace engine::ui
