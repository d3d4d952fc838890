/*
 * Builds interface objects on one primitive, Rect, which creates a child object and places its
 * RectTransform; the other builders put an image, a text or a button component on such an object.
 * Each returns the object or component it made, so callers can adjust what the parameters don't
 * cover.
 */
#include "game/scene/UiParts.h"

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace uiparts {
namespace ui = engine::ui;
using engine::GameObject;
using engine::Vector2;

GameObject* Rect(engine::Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 at,
                 Vector2 size) {
    auto* o = scene.CreateObject(name, parent);
    o->AddComponent<ui::RectTransform>()->Place(anchor, at, size);
    return o;
}

ui::Image* AddImage(GameObject* o, const std::string& sprite, engine::Color color) {
    auto* img = o->AddComponent<ui::Image>();
    img->sprite = sprite;
    img->color = color;
    return img;
}

ui::Text* AddText(GameObject* o, const std::string& text, float size, engine::Color color) {
    auto* t = o->AddComponent<ui::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    return t;
}

ui::Text* Label(engine::Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 at,
                Vector2 size, float fontSize, ui::TextAnchor align) {
    // The text starts empty and in AddText's default colour; callers fill it in through the
    // returned pointer.
    auto* t = AddText(Rect(scene, name, parent, anchor, at, size), "", fontSize);
    t->alignment = align;
    t->fontStyle = ui::FontStyle::Bold;
    return t;
}

ui::Button* MakeButton(engine::Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 at,
                       Vector2 size, const std::string& icon, const std::string& caption) {
    auto* o = Rect(scene, name, parent, anchor, at, size);
    AddImage(o, "button");
    auto* b = o->AddComponent<ui::Button>();
    if (!icon.empty()) {
        // The icon gets 55% of the face in both directions and sits 4 units above its centre: on a
        // 200 x 100 button it is 110 x 55.
        auto* i = Rect(scene, "Icon", o, {0.5f, 0.5f}, {0, 4}, {size.x * 0.55f, size.y * 0.55f});
        AddImage(i, icon)->preserveAspect = true;
    }
    if (!caption.empty()) {
        auto* t = Rect(scene, "Caption", o, {0.5f, 0.5f}, {0, 0}, size);
        AddText(t, caption, 40, engine::Palette::Cream)->fontStyle = ui::FontStyle::Bold;
    }
    return b;
}

}  // namespace uiparts
