#pragma once
// The band the tutorial message is written on, so the message reads the same in every colour a
// step gives it. It shows only while the message has text, fades with the message, and sits in
// the middle of the screen while the opening backdrop is up, then just under the top bar, clear
// of the camp, the hero and the trees around them. Set up by the tutorial's scene builder.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class TutorialBand : public engine::Component {
public:
    engine::Ref<engine::ui::Image> band;
    engine::Ref<engine::ui::Text> message;
    engine::Ref<engine::ui::Image> back;
    // The band's own alpha when the message is fully shown.
    float bandAlpha = 0.92f;
    // Where the band's top edge sits below the screen's top: with the backdrop, without it.
    float openingTop = 620;
    float stepTop = 160;

    void LateUpdate() override;
};
