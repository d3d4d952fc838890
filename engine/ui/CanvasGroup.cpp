/*
 * Combines the groups on an object and its ancestors: alphas multiply, and an input switch must be
 * on in each enabled group. The walks climb the parent chain and use the Kind bit to skip objects
 * without groups. With no group at all the alpha is 1 and input is allowed.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace engine::ui {

std::uint32_t CanvasGroup::Kind() {
    // The static is set once, on the first call, so the class keeps a single bit.
    static const std::uint32_t bit = NewKindBit();
    return bit;
}

void CanvasGroup::SetAlpha(float a) { _alpha = Clamp01(a); }

Tween CanvasGroup::Fade(float to, float duration) {
    return Tweens::Float(
        this, [this] { return _alpha; }, [this](float v) { SetAlpha(v); }, to, duration);
}

namespace {
template <class F>
bool AllGroups(const GameObject* obj, F test) {
    // Asked by every selectable every frame: objects that never held a group are skipped.
    const std::uint32_t kind = CanvasGroup::Kind();
    for (const GameObject* o = obj; o; o = o->parent()) {
        if (!o->MayHaveKind(kind)) continue;
        for (auto& c : o->components())
            if (c->kinds() & kind) {
                // The kind bit set by the constructor takes the place of a dynamic_cast.
                auto* g = static_cast<const CanvasGroup*>(c.get());
                if (g->IsAlive() && g->enabled() && !test(*g)) return false;
            }
    }
    return true;
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* obj) {
    float a = 1;
    for (const GameObject* o = obj; o; o = o->parent()) {
        if (!o->MayHaveKind(Kind())) continue;
        for (auto* g : o->GetComponents<CanvasGroup>())
            if (g->enabled()) a *= g->alpha();
    }
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* obj) {
    return AllGroups(obj, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::GroupsAllowRaycasts(const GameObject* obj) {
    return AllGroups(obj, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

}  // namespace engine::ui
