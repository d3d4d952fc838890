/*
 * Looks up the container on the direct parent object, so OnClose can work only after Initialize
 * has found it.
 */
#include "game/ui/DialogPanel.h"

#include "engine/core/GameObject.h"
#include "game/ui/DialogControl.h"

void DialogPanel::Initialize() {
    SetGameManagerLink();
    auto* parent = gameObject ? gameObject->parent() : nullptr;
    _parent = parent ? parent->GetComponent<DialogControl>() : nullptr;
}

void DialogPanel::OnClose() { _parent->ClosePanel(*this); }
