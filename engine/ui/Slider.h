#pragma once
// A value between minValue and maxValue, shown by a fill (horizontal, left to right) and
// changed by pressing or dragging along it. onValueChanged is raised when the value changes.
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ValueEvent.h"

namespace engine::ui {

class Slider : public Selectable, public IDragHandler {
public:
    ValueEvent<float> onValueChanged;
    // Sized by the slider to its value (anchorMax.x = the normalized value), when set.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    bool wholeNumbers = false;

    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    float value() const { return _value; }
    // Clamped into [min, max] (rounded with wholeNumbers); raises onValueChanged on a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    void FromPointer(Vector2 canvasPoint);
    void UpdateVisuals();
    float _min = 0, _max = 1, _value = 0;
};

}  // namespace engine::ui
