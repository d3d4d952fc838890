#include "game/ui/DialogBackdrop.h"

#include "engine/core/GameObject.h"
#include "game/core/GameComponent.h"

void DialogBackdrop::Update() {
    engine::GameObject* parent = gameObject->parent();
    if (!parent) return;
    const auto& siblings = parent->children();
    // A window is an active sibling that carries a component of the game; the layers carry none.
    int top = -1;
    for (int i = static_cast<int>(siblings.size()) - 1; i >= 0; --i) {
        engine::GameObject* s = siblings[i].get();
        if (s != gameObject && s->activeSelf() && s->GetComponent<GameComponent>()) {
            top = i;
            break;
        }
    }
    if (top < 0) return;
    int self = gameObject->GetSiblingIndex();
    if (self == top - 1) return;
    // The move takes this layer out first: from below, the top window's place is one less.
    gameObject->SetSiblingIndex(self < top ? top - 1 : top);
}
