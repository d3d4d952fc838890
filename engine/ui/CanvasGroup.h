#pragma once
// Alpha and input switches for an object and everything below it. Groups nest: the drawn alpha
// is the product of every group's alpha up the tree, and the tree is interactable / hit by the
// pointer only when every group up the tree allows it.
#include "engine/core/Component.h"
#include "engine/render/Drawable.h"
#include "engine/tween/Tween.h"

namespace engine::ui {

class CanvasGroup : public Component, public RenderAlpha {
public:
    CanvasGroup() { _kinds |= Kind(); }
    static std::uint32_t Kind();

    float RenderAlphaFactor() const override { return _alpha; }
    float alpha() const { return _alpha; }
    // Every write is clamped into [0, 1].
    void SetAlpha(float a);
    bool interactable = true;
    bool blocksRaycasts = true;

    // A tween of alpha to a value (clamped on every write).
    Tween Fade(float to, float duration);

    // Product of the alphas of the enabled groups on the object and its ancestors.
    static float EffectiveAlpha(const GameObject* obj);
    // Every enabled group on the object and its ancestors is interactable.
    static bool GroupsAllowInteraction(const GameObject* obj);
    // Every enabled group on the object and its ancestors blocks raycasts (receives the pointer).
    static bool GroupsAllowRaycasts(const GameObject* obj);

private:
    float _alpha = 1;
};

}  // namespace engine::ui
