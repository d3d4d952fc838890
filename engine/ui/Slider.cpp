/*
 * Holds a number within a range and shows it through the anchors of a fill and a handle. Every
 * change of the value, from code or pointer, ends in Set, which stores and redraws before it
 * notifies. Pointer positions get there as a fraction of the control's width.
 */
#include "engine/ui/Slider.h"

#include <cmath>

namespace engine::ui {

void Slider::SetMinValue(float v) {
    _min = v;
    // The limits push each other: on 0 to 1, a minimum of 5 gives 5 to 5, and Set then moves the
    // value to 5.
    if (_max < _min) _max = _min;
    Set(_value, true);
}

void Slider::SetMaxValue(float v) {
    _max = v;
    if (_min > _max) _min = _max;
    Set(_value, true);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const { return _max > _min ? (_value - _min) / (_max - _min) : 0.0f; }

void Slider::SetNormalizedValue(float t) { SetValue(Lerp(_min, _max, Clamp01(t))); }

void Slider::Set(float v, bool notify) {
    // NaN fails both comparisons of the clamp below and would be stored.
    if (std::isnan(v)) return;
    if (wholeNumbers) v = std::round(v);
    v = v < _min ? _min : (v > _max ? _max : v);
    bool changed = v != _value;
    _value = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (auto* f = fillRect.get()) {
        f->anchorMin.x = 0;
        f->anchorMax.x = t;
    }
    if (auto* h = handleRect.get()) {
        h->anchorMin.x = h->anchorMax.x = t;
    }
}

void Slider::FromPointer(Vector2 p) {
    auto* rt = gameObject ? gameObject->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    Rect r = rt->WorldRect();
    if (r.width <= 0) return;
    SetNormalizedValue((p.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) FromPointer(e.position);
}

}  // namespace engine::ui
