/*
 * Finds an object's sorting order by climbing its parents to the first Canvas component.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

int Canvas::SortingOrderOf(const GameObject* obj) {
    for (const GameObject* o = obj; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) return c->sortingOrder;
    return 0;
}

}  // namespace engine::ui
