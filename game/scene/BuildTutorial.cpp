// The tutorial layer over the board and below the dialogs: the dark backdrop of the opening
// message, the band the message is written on and the opening message's button; hidden until
// the tutorial starts.
#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/menus/TutorialBand.h"
#include "game/menus/TutorialControl.h"
#include "game/scene/Builders.h"
#include "game/ui/UiStyle.h"

using engine::GameObject;
using namespace engine::ui;

namespace {
constexpr engine::Vector2 kTop{0.5f, 1};
constexpr engine::Vector2 kBandSize{1040, 410};
constexpr engine::Vector2 kTextSize{1000, 380};
// Six lines of the longest step in one band.
constexpr float kMessageSize = 46;
}  // namespace

void BuildTutorial(SceneContext& ctx) {
    GameObject* layer = UiStyle::Fill(ctx.canvas, "TutorialLayer");
    layer->SetActive(false);
    GameObject* obj = UiStyle::Fill(layer, "Tutorial");
    obj->SetActive(false);
    auto* tutorial = obj->AddComponent<TutorialControl>();
    tutorial->layer = layer;

    // The backdrop also keeps taps off the board while the opening message is up.
    auto* back = UiStyle::Fill(obj, "Back")->AddComponent<Image>();
    back->color = engine::Palette::Night;
    tutorial->back = back;

    // The band lets taps through to the map; it only sits over fog.
    GameObject* bandObj = UiStyle::Node(obj, "Band", kTop, {0, -160}, kBandSize);
    auto* band = bandObj->AddComponent<Image>();
    band->sprite = "panel";
    band->color = engine::Palette::Panel;
    band->raycastTarget = false;
    auto* message = UiStyle::Label(bandObj, "Message", "", kMessageSize, {0.5f, 0.5f}, {0, 0}, kTextSize);
    message->color = UiStyle::Ink;
    tutorial->message = message;

    auto* look = obj->AddComponent<TutorialBand>();
    look->band = band;
    look->message = message;
    look->back = back;

    tutorial->btnNext = UiStyle::MakeButton(obj, "Next", "Next", kTop, {0, -1080}, {420, 130});

    if (ctx.gm) ctx.gm->tutorial = tutorial;
}
