#pragma once
// Small helpers the builders share to lay out interface objects in the 1080 x 1920 reference
// canvas: a rectangle anchored at a point of its parent, an image, a label, a button.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace uiparts {

// A rectangle of that size whose centre sits at `at` from the anchor point of its parent.
engine::GameObject* Rect(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                         engine::Vector2 anchor, engine::Vector2 at, engine::Vector2 size);
engine::ui::Image* AddImage(engine::GameObject* o, const std::string& sprite, engine::Color color = {1, 1, 1, 1});
engine::ui::Text* AddText(engine::GameObject* o, const std::string& text, float size,
                          engine::Color color = engine::Palette::Ink);
// A bold label in its own rectangle.
engine::ui::Text* Label(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                        engine::Vector2 anchor, engine::Vector2 at, engine::Vector2 size, float fontSize,
                        engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleCenter);
// A button: its face, then an optional icon and an optional caption.
engine::ui::Button* MakeButton(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                               engine::Vector2 anchor, engine::Vector2 at, engine::Vector2 size,
                               const std::string& icon, const std::string& caption = "");

}  // namespace uiparts
