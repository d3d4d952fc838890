/*
 * Reasserts the last sibling place on every update.
 */
#include "game/core/KeepAsLastSibling.h"

#include "engine/core/GameObject.h"

void KeepAsLastSibling::Update() { gameObject->SetAsLastSibling(); }
