#pragma once
// The look of the game's interface and small builders for it, so that every panel shares one
// palette, one panel shape (rounded, soft shadow), readable type and buttons that show their
// pressed and disabled states. Sizes are reference canvas units (1080 x 1920, y up); at the
// 540 x 960 window everything is drawn at half size, so body text is 44 and up.
//
//   auto* panel = UiStyle::Panel(dialogs, "Camp", {920, 1100});
//   UiStyle::Title(panel, "Camp");
//   auto* ok = UiStyle::MakeButton(panel, "Ok", "OK", {0.5f, 0}, {0, 110}, {420, 130});
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteLibrary.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine::ui

namespace UiStyle {

inline constexpr engine::Color Ink = engine::Palette::Ink;
inline constexpr engine::Color SoftInk = engine::Color::Hex(0x6B7280);
inline constexpr engine::Color PanelColor = engine::Palette::Panel;
inline constexpr engine::Color Accent = engine::Palette::Accent;
inline constexpr engine::Color Backdrop = engine::Color(0.05f, 0.07f, 0.12f, 0.35f);

inline constexpr float TitleSize = 72;
inline constexpr float BodySize = 52;
inline constexpr float ButtonTextSize = 56;
inline constexpr float SmallSize = 44;

// An object with a rectangle: a fixed size at an anchor of its parent.
engine::GameObject* Node(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                         engine::Vector2 position, engine::Vector2 size);
// An object whose rectangle fills its parent.
engine::GameObject* Fill(engine::GameObject* parent, const std::string& name);
engine::ui::RectTransform* RectOf(engine::GameObject* obj);

// A dialog panel's frame, centred on the screen, inactive until shown.
engine::GameObject* Panel(engine::GameObject* parent, const std::string& name, engine::Vector2 size);
// The panel's heading, along its top edge (its text centred 105 units below the top: start content from -190).
engine::ui::Text* Title(engine::GameObject* panel, const std::string& text);
engine::ui::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                        engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
engine::ui::Image* MakeImage(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                             engine::Color color, engine::Vector2 anchor, engine::Vector2 position,
                             engine::Vector2 size);
// An accent button with a centred caption; its face shows the pressed and disabled states and
// a click plays the button sound.
engine::ui::Button* MakeButton(engine::GameObject* parent, const std::string& name, const std::string& caption,
                               engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
// A switch: the off track with the on track as its check graphic.
engine::ui::Toggle* MakeToggle(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size);

}  // namespace UiStyle
