#pragma once
// An interface object for tests: a rectangle at a canvas point, anchored at its parent's
// lower-left corner, with an image unless asked otherwise.
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

inline engine::GameObject* UiBox(engine::Scene& scene, engine::GameObject* parent, const char* name,
                                 engine::Vector2 pos, engine::Vector2 size, bool image = true) {
    auto* o = scene.CreateObject(name, parent);
    auto* rt = o->AddComponent<engine::ui::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    if (image) o->AddComponent<engine::ui::Image>();
    return o;
}
