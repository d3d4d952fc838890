// The interface skin the widgets are drawn with: plain fills, panels, buttons, toggles and the
// slider knob, painted from shapes at start-up in the palette.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/Painter.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

namespace {

Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// Replaces the alpha, where Shade scales the colour channels and keeps it.
Color Alpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

const Color kWhite = Color::Hex(0xFFFFFF);

// The sprite takes ownership of the surface made here, so the painter can be a local of the
// caller. Without a border the picture is stretched as a whole.
SpritePtr Make(const std::string& name, const Painter& p, float ppu, Vector2 pivot = {0.5f, 0.5f},
               SpriteBorder border = {}) {
    return std::make_shared<Sprite>(name, p.ToSurface(), ppu, pivot, border);
}

// Nine-slice rounded panel with a soft drop shadow.
SpritePtr PanelSprite(const std::string& name, bool shadow, Color top, Color bottom) {
    const int size = 128, margin = shadow ? 16 : 2;
    const float radius = 34;
    Painter p(size, size);
    RectF body{float(margin), float(margin), float(size - 2 * margin), float(size - 2 * margin)};
    Shape shape = Shape::RoundRect(body, radius);
    if (shadow) p.Shadow(shape, {0.1f, 0.12f, 0.18f, 0.35f}, 10, {0, 5});
    p.FillGradient(shape, top, bottom);
    // The border must take in the margin and the whole corner arc, so that stretching touches
    // straight edges only. With a shadow that is 16 + 34 + 2 = 52 a side, leaving 24 of 128 pixels
    // to stretch; without one it is 38, leaving 52.
    int b = margin + int(radius) + 2;
    return Make(name, p, 100, {0.5f, 0.5f}, {b, b, b, b});
}

SpritePtr ButtonSprite(const std::string& name, Color face, Color faceBottom, Color lip, float pressDepth) {
    const int w = 128, h = 120, margin = 6;
    const float radius = 30, lipH = 10;
    Painter p(w, h);
    RectF all{float(margin), float(margin), float(w - 2 * margin), float(h - 2 * margin)};
    p.Shadow(Shape::RoundRect(all, radius), {0.1f, 0.12f, 0.18f, 0.25f}, 4, {0, 2});
    p.Fill(Shape::RoundRect(all, radius), lip);
    // The face is 10 pixels shorter than the body, so the lip shows beneath it. A `pressDepth` of
    // 0 leaves 10 pixels of lip, 6 moves the face down and leaves 4; more than 10 would push the
    // face out of the body.
    RectF top{all.x, all.y + pressDepth, all.w, all.h - lipH};
    p.FillGradient(Shape::RoundRect(top, radius), face, faceBottom);
    // A soft highlight along the top edge.
    p.Fill(Shape::RoundRect({top.x + 14, top.y + 6, top.w - 28, 10}, 5), Alpha(Color::Hex(0xFFFFFF), 0.25f));
    // The bottom border is larger by the lip's height, 50 against 40, so the lip keeps its
    // thickness on a tall button.
    int b = margin + int(radius) + 4;
    return Make(name, p, 100, {0.5f, 0.5f}, {b, b, b, b + int(lipH)});
}

SpritePtr Toggle(const std::string& name, bool on) {
    Painter p(120, 68);
    Shape pill = Shape::RoundRect({4, 6, 112, 56}, 28);
    p.Fill(pill, on ? Palette::Green : Palette::Grey);
    // The knob's centre is 28 pixels from the pill's end on either side, which leaves a gap of 6
    // around its radius of 22.
    Vector2 knob{on ? 88.0f : 32.0f, 34};
    p.Shadow(Shape::Circle(knob, 22), {0, 0, 0, 0.25f}, 3, {0, 2});
    p.Fill(Shape::Circle(knob, 22), Color::Hex(0xFFFFFF));
    return Make(name, p, 100);
}

}  // namespace

void SpriteLibrary::AddBuiltIns() {
    AddPainted([] {
        Painter p(4, 4);
        // The shape reaches past the 4 x 4 picture on each side, so no edge of it falls inside and
        // the pixels are uniformly white.
        p.Fill(Shape::RoundRect({-2, -2, 8, 8}, 0), kWhite);
        return Make("white", p, 100);
    });
    AddPainted([] {
        Painter p(128, 128);
        p.Fill(Shape::Circle({64, 64}, 63), kWhite);
        // At 128 pixels per unit the picture is exactly one world unit wide.
        return Make("circle", p, 128);
    });
    AddPainted([=] { return PanelSprite("panel", true, Color::Hex(0xFFFBF3), Palette::Panel); });
    AddPainted([=] { return PanelSprite("panel_flat", false, kWhite, kWhite); });
    AddPainted([=] { return ButtonSprite("button", Color::Hex(0xF7A04F), Palette::Accent, Palette::AccentDark, 0); });
    AddPainted([=] {
        return ButtonSprite("button_pressed", Palette::Accent, Palette::AccentDark, Shade(Palette::AccentDark, 0.85f),
                            6);
    });
    AddPainted(
        [=] { return ButtonSprite("button_disabled", Color::Hex(0xD3D7DC), Palette::Grey, Color::Hex(0x9AA1AA), 0); });
    AddPainted([=] { return Toggle("toggle_on", true); });
    AddPainted([=] { return Toggle("toggle_off", false); });
    AddPainted([] {
        // The disc of radius 28 leaves 8 pixels on each side for the shadow, which is painted
        // first so that the disc covers its middle.
        Painter p(72, 72);
        p.Shadow(Shape::Circle({36, 36}, 28), {0, 0, 0, 0.3f}, 4, {0, 3});
        p.Fill(Shape::Circle({36, 36}, 28), kWhite);
        p.Fill(Shape::Ring({36, 36}, 24, 3), Palette::Accent);
        return Make("slider_knob", p, 100);
    });
}

}  // namespace engine
