/*
 * Forwards clicks to the ground; without one they are dropped.
 */
#include "game/world/UserPointerControl.h"

#include "game/world/GroundControl.h"

void UserPointerControl::OnPointerClick(engine::ui::PointerEventData& e) {
    if (ground) ground->Click(e.worldPosition);
}
