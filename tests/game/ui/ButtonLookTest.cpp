/*
 * Takes one button from UiStyle::MakeButton through its normal, pressed, released and disabled
 * states and reads the sprite name on its Image. A frame is stepped after each change, before the
 * sprite is checked.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/ButtonLook.h"
#include "game/ui/UiStyle.h"

namespace {

TEST(ButtonLook, FaceFollowsNormalPressedAndDisabledStates) {
    engine::Scene scene;
    auto* canvas = scene.CreateObject("Canvas");
    auto* button = UiStyle::MakeButton(canvas, "Ok", "OK", {0.5f, 0.5f}, {0, 0}, {400, 120});
    auto* face = button->gameObject->GetComponent<engine::ui::Image>();
    scene.StepFrames(1);
    EXPECT_EQ(face->sprite, "button");

    engine::ui::PointerEventData e;
    button->OnPointerDown(e);
    scene.StepFrames(1);
    EXPECT_EQ(face->sprite, "button_pressed");
    button->OnPointerUp(e);
    scene.StepFrames(1);
    EXPECT_EQ(face->sprite, "button");

    button->interactable = false;
    scene.StepFrames(1);
    EXPECT_EQ(face->sprite, "button_disabled");
    // The disabled state has to block the press itself as well as change the face.
    EXPECT_FALSE(button->Press());
}

}  // namespace
