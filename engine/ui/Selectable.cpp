/*
 * Reduces interactability and the press flag to one of three states, with disabled winning over
 * pressed, and shows it on the target graphic as a tint or a swapped sprite. Pointer events apply
 * the look at once; LateUpdate repeats it to catch changes that come without an event, such as a
 * canvas group's.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return interactable && gameObject && isActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(gameObject);
}

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    return _pressed ? State::Pressed : State::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic && gameObject) targetGraphic = gameObject->GetComponent<Graphic>();
    ApplyLook();
}

void Selectable::LateUpdate() { ApplyLook(); }

// Keeps a control disabled in mid-press from coming back pressed.
void Selectable::OnDisable() { _pressed = false; }

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) _pressed = true;
    ApplyLook();
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
    ApplyLook();
}

void Selectable::ApplyLook() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    State s = CurrentState();
    // The cast is repeated only when the target graphic changes, as this runs every LateUpdate.
    if (g != _imageOf) {
        _imageOf = g;
        _image = dynamic_cast<Image*>(g);
    }
    Image* img = _image;
    // Taken before the first swap, while the image still holds its own sprite.
    if (img && !_normalSpriteTaken && (!pressedSprite.empty() || !disabledSprite.empty())) {
        _normalSprite = img->sprite;
        _normalSpriteTaken = true;
    }
    const std::string& stateSprite =
        s == State::Pressed ? pressedSprite : (s == State::Disabled ? disabledSprite : _normalSprite);
    // A state without a sprite of its own falls through to its tint below.
    bool bySprite = img && _normalSpriteTaken && !stateSprite.empty() && s != State::Normal;
    if (img && _normalSpriteTaken) img->sprite = bySprite ? stateSprite : _normalSprite;
    if (bySprite) {
        g->tint = normalColor;
        return;
    }
    switch (s) {
        case State::Normal: g->tint = normalColor; break;
        case State::Pressed: g->tint = pressedColor; break;
        case State::Disabled: g->tint = disabledColor; break;
    }
}

}  // namespace engine::ui
