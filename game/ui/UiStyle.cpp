/*
 * Builds interface objects in code with one shared look. Node is the base of nearly everything: it
 * creates a child in the parent's scene and places its rectangle, and the other builders add
 * images, text and controls on top. Each builder returns the object or the component a caller is
 * most likely to adjust further, and the defaults set here can be overwritten afterwards.
 */
#include "game/ui/UiStyle.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/ButtonLook.h"
#include "game/ui/SoundItem.h"

using namespace engine::ui;

namespace UiStyle {

// The scene is taken from the parent, so a parent is required and top-level objects cannot be made
// this way.
engine::GameObject* Node(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                         engine::Vector2 position, engine::Vector2 size) {
    auto* obj = parent->scene().CreateObject(name, parent);
    obj->AddComponent<RectTransform>()->Place(anchor, position, size);
    return obj;
}

engine::GameObject* Fill(engine::GameObject* parent, const std::string& name) {
    auto* obj = parent->scene().CreateObject(name, parent);
    obj->AddComponent<RectTransform>()->Stretch();
    return obj;
}

RectTransform* RectOf(engine::GameObject* obj) { return obj->GetComponent<RectTransform>(); }

engine::GameObject* Panel(engine::GameObject* parent, const std::string& name, engine::Vector2 size) {
    auto* obj = Node(parent, name, {0.5f, 0.5f}, {0, 0}, size);
    auto* bg = obj->AddComponent<Image>();
    bg->sprite = "panel";
    bg->color = PanelColor;
    // Panels are handed back inactive, so their content can be added out of sight; whoever opens
    // the panel has to activate it.
    obj->SetActive(false);
    return obj;
}

Text* Title(engine::GameObject* panel, const std::string& text) {
    // The width is derived from the panel's sizeDelta: a panel 900 wide gets a title of 900 - 120
    // = 780. The panel must therefore already have its RectTransform and final size.
    auto* t = Label(panel, "Title", text, TitleSize, {0.5f, 1}, {0, -40}, {RectOf(panel)->sizeDelta.x - 120, 130});
    t->fontStyle = FontStyle::Bold;
    return t;
}

Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text, float fontSize,
            engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
    auto* obj = Node(parent, name, anchor, position, size);
    auto* t = obj->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = Ink;
    return t;
}

Image* MakeImage(engine::GameObject* parent, const std::string& name, const std::string& sprite, engine::Color color,
                 engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
    auto* img = Node(parent, name, anchor, position, size)->AddComponent<Image>();
    img->sprite = sprite;
    img->color = color;
    return img;
}

Button* MakeButton(engine::GameObject* parent, const std::string& name, const std::string& caption,
                   engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
    auto* obj = Node(parent, name, anchor, position, size);
    // The background image is created before the button because both the button's tint and
    // ButtonLook need a pointer to it.
    auto* bg = obj->AddComponent<Image>();
    bg->sprite = "button";
    auto* button = obj->AddComponent<Button>();
    // The face's sprites carry the colours; the tint only deepens a press a little more.
    button->targetGraphic = bg;
    // White leaves the sprite as drawn, while 0.92 darkens it by 8 percent on a press. Disabled
    // keeps the colours and lowers only the opacity, to 0.85.
    button->normalColor = {1, 1, 1, 1};
    button->pressedColor = {0.92f, 0.92f, 0.92f, 1};
    button->disabledColor = {1, 1, 1, 0.85f};
    auto* look = obj->AddComponent<ButtonLook>();
    look->button = button;
    look->face = bg;
    // SoundItem looks for a Button on its own object, so it has to sit here and not on the
    // caption.
    obj->AddComponent<SoundItem>()->type = SoundType::button;
    auto* label = Label(obj, "Caption", caption, ButtonTextSize, {0.5f, 0.5f}, {0, 0}, size);
    // Label has already applied the Ink colour; captions replace it with Cream.
    label->color = engine::Palette::Cream;
    label->fontStyle = FontStyle::Bold;
    return button;
}

Toggle* MakeToggle(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                   engine::Vector2 position, engine::Vector2 size) {
    auto* obj = Node(parent, name, anchor, position, size);
    auto* track = obj->AddComponent<Image>();
    track->sprite = "toggle_off";
    auto* toggle = obj->AddComponent<Toggle>();
    toggle->targetGraphic = track;
    auto* on = MakeImage(obj, "On", "toggle_on", {1, 1, 1, 1}, {0.5f, 0.5f}, {0, 0}, size);
    // The overlay covers the whole track, so it is taken out of pointer hits and leaves them to
    // the track, the toggle's target graphic.
    on->raycastTarget = false;
    toggle->graphic = on;
    return toggle;
}

}  // namespace UiStyle
