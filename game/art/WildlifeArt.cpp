/*
 * Draws five animals, a gravestone and two place markers from simple shapes and registers them in
 * the shared sprite library as lazy entries, so AddSprites itself paints nothing. AddSprites hands
 * Add a kind, a drawing function and a width; the closure made there later runs that function on a
 * fresh Painter and turns the one painting into a map sprite and a portrait. The drawing functions
 * work from back to front, later fills covering earlier ones, so the order of their lines is part
 * of the picture. Coordinates are canvas pixels with y growing downwards.
 */
#include "game/art/WildlifeArt.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/render/Painter.h"
#include "engine/render/SpriteLibrary.h"

namespace {
using engine::Color;
using engine::Painter;
using engine::Shape;
using engine::Vector2;

// The canvas the animals and the gravestone share; their coordinates are absolute pixels in it, so
// another size would mean redrawing the figures.
constexpr int kW = 128, kH = 96;
const Color kInk = engine::Palette::Ink;
const Color kShadow{0.12f, 0.16f, 0.22f, 0.28f};
const Color kWhite = Color::Hex(0xFFFFFF);
const Color kPink = Color::Hex(0xE8A0A0);

// Scales the three colour channels and keeps the alpha, so an opaque colour stays opaque; k below
// 1 darkens.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Shape Tri(Vector2 a, Vector2 b, Vector2 c) { return Shape::Polygon({a, b, c}); }

// The body with a darker rim below, as the hero's coat is drawn.
void Body(Painter& p, const Shape& s, Color c) {
    // The grown, darker copy goes first, so the second fill leaves just a 1.5 pixel rim of it
    // showing; in the other order it would cover the body.
    p.Fill(s.Offset(1.5f), Shade(c, 0.7f));
    p.Fill(s, c);
}

// The length runs between the centres of the rounded ends, so the foot reaches r further down: the
// fox's legs end at 66 + 20 + 3.5 = 89.5, inside the 96 pixel canvas.
void Leg(Painter& p, Vector2 top, float length, float r, Color c) {
    p.Fill(Shape::Capsule(top, {top.x, top.y + length}, r), c);
}

void Rabbit(Painter& p) {
    const Color fur = Color::Hex(0xB59A7E), light = Color::Hex(0xE9DCCB);
    p.Fill(Shape::Ellipse({62, 88}, 30, 6), kShadow);
    Leg(p, {46, 74}, 10, 5, Shade(fur, 0.8f));
    Leg(p, {78, 76}, 8, 4.5f, Shade(fur, 0.8f));
    p.Fill(Shape::Ellipse({42, 84}, 10, 4), Shade(fur, 0.8f));  // the long hind foot
    Body(p, Shape::Ellipse({58, 66}, 27, 20), fur);
    p.Fill(Shape::Ellipse({64, 74}, 16, 9), light);
    p.Fill(Shape::Circle({31, 60}, 8), kWhite);  // tail
    // The ears come before the head, whose circle (top at 48 - 15 = 33) then hides their lower
    // ends; the far ear is the darker one.
    p.Fill(Shape::Capsule({80, 40}, {74, 10}, 5.5f), Shade(fur, 0.9f));
    p.Fill(Shape::Capsule({88, 40}, {92, 10}, 5.5f), fur);
    p.Fill(Shape::Capsule({88, 36}, {91, 15}, 2.5f), kPink);
    Body(p, Shape::Circle({86, 48}, 15), fur);
    p.Fill(Shape::Ellipse({94, 55}, 8, 6), light);
    p.Fill(Shape::Circle({90, 45}, 2.6f), kInk);
    p.Fill(Shape::Circle({100, 53}, 2.4f), kPink);
}

void Fox(Painter& p) {
    const Color fur = Color::Hex(0xE07B39), dark = Color::Hex(0x5A3A2A), light = Color::Hex(0xFFF4E6);
    p.Fill(Shape::Ellipse({62, 88}, 40, 6), kShadow);
    // The brush of a tail, white at its tip.
    p.Fill(Shape::Capsule({40, 58}, {12, 42}, 11), Shade(fur, 0.9f));
    p.Fill(Shape::Circle({10, 41}, 8), light);
    for (float x : {40.0f, 50.0f, 74.0f, 84.0f}) Leg(p, {x, 66}, 20, 3.5f, dark);
    // Drawn after the legs to hide their tops: they start at 66, while this ellipse reaches down
    // to 60 + 14 = 74.
    Body(p, Shape::Ellipse({62, 60}, 30, 14), fur);
    p.Fill(Shape::Ellipse({70, 68}, 16, 6), light);
    p.Fill(Tri({84, 40}, {92, 40}, {84, 22}), dark);
    p.Fill(Tri({96, 40}, {104, 42}, {102, 24}), fur);
    // Head and snout become one shape before Body draws them, so the rim follows the joint outline
    // instead of crossing the face where they meet.
    Shape head = Shape::Circle({94, 48}, 12).Union(Tri({96, 40}, {98, 60}, {120, 54}));
    Body(p, head, fur);
    p.Fill(Tri({98, 54}, {98, 60}, {118, 55}), light);
    p.Fill(Shape::Circle({118, 54}, 2.6f), kInk);
    p.Fill(Shape::Circle({98, 46}, 2.4f), kInk);
}

void Wolf(Painter& p) {
    const Color fur = Color::Hex(0x7D8794), dark = Color::Hex(0x4E5560), light = Color::Hex(0xC9CFD6);
    p.Fill(Shape::Ellipse({62, 90}, 46, 6), kShadow);
    p.Fill(Shape::Capsule({30, 50}, {8, 70}, 7), Shade(fur, 0.85f));  // tail hangs low
    for (float x : {34.0f, 46.0f, 76.0f, 88.0f}) Leg(p, {x, 60}, 26, 4.5f, dark);
    Body(p, Shape::Ellipse({60, 54}, 34, 17), fur);
    p.Fill(Shape::Ellipse({64, 64}, 20, 6), light);
    // A plain fill without Body's rim, so the ruff merges with the trunk of the same colour.
    p.Fill(Shape::Ellipse({84, 46}, 12, 14), fur);  // the ruff
    p.Fill(Tri({88, 30}, {97, 32}, {88, 12}), dark);
    p.Fill(Tri({98, 32}, {106, 34}, {104, 14}), fur);
    Shape head = Shape::Circle({98, 40}, 13).Union(Shape::Polygon({{100, 32}, {124, 44}, {122, 52}, {100, 54}}));
    Body(p, head, fur);
    p.Fill(Shape::Polygon({{104, 48}, {122, 48}, {121, 53}, {104, 54}}), light);
    p.Fill(Shape::Circle({123, 46}, 3), kInk);
    p.Fill(Shape::Circle({101, 37}, 3), Color::Hex(0xF5C542));
    p.Fill(Shape::Circle({101.5f, 37}, 1.3f), kInk);
}

void Bear(Painter& p) {
    const Color fur = Color::Hex(0x6B4A32), dark = Color::Hex(0x4A3222), light = Color::Hex(0xB08A64);
    p.Fill(Shape::Ellipse({62, 90}, 52, 7), kShadow);
    for (float x : {30.0f, 48.0f, 76.0f, 94.0f}) Leg(p, {x, 62}, 22, 8, dark);
    Body(p, Shape::Ellipse({60, 54}, 42, 28).Union(Shape::Circle({50, 36}, 18)), fur);  // the hump
    p.Fill(Shape::Ellipse({68, 70}, 24, 8), Shade(fur, 0.85f));
    p.Fill(Shape::Circle({94, 24}, 7), fur);
    p.Fill(Shape::Circle({94, 24}, 3.5f), light);
    Body(p, Shape::Circle({104, 38}, 17), fur);
    p.Fill(Shape::Ellipse({115, 44}, 9, 7), light);
    p.Fill(Shape::Circle({121, 42}, 3.2f), kInk);
    p.Fill(Shape::Circle({106, 33}, 2.8f), kInk);
}

void Mouse(Painter& p) {
    const Color fur = Color::Hex(0x9AA1AA);
    p.Fill(Shape::Ellipse({64, 88}, 26, 5), kShadow);
    p.Fill(Shape::Capsule({40, 76}, {10, 66}, 2), kPink);
    Body(p, Shape::Ellipse({62, 72}, 24, 14), fur);
    p.Fill(Shape::Circle({82, 56}, 9), Shade(fur, 0.9f));
    p.Fill(Shape::Circle({82, 56}, 5), kPink);
    Body(p, Shape::Circle({90, 68}, 11).Union(Tri({92, 60}, {94, 76}, {108, 72})), fur);
    p.Fill(Shape::Circle({108, 72}, 2.4f), kPink);
    p.Fill(Shape::Circle({94, 66}, 2.2f), kInk);
}

// Painted when first shown: an animal's map sprite and its portrait come from one painting, so
// whichever is asked for first paints (and adds) both.
void Add(const std::string& kind, void (*draw)(Painter&), float worldWidth) {
    auto& lib = engine::SpriteLibrary::Shared();
    const std::string animal = "animal_" + kind, portrait = "portrait_" + kind;
    // Runs after Add has returned, so it holds its values by copy; lib may be a reference because
    // it is the shared library, not a local.
    auto paint = [&lib, draw, worldWidth, animal, portrait](bool wantAnimal) {
        Painter p(kW, kH);
        draw(p);
        // On the map the animal stands a little below the cell's centre, as the hero does.
        auto a = std::make_shared<engine::Sprite>(animal, p.ToSurface(), kW / worldWidth, Vector2{0.5f, 0.22f});
        // The map sprite's scale above is pixels per world unit: 128 / 0.5 = 256 for the mouse,
        // 128 / 1.0 = 128 for the bear. Portraits use a fixed 100, so they measure 1.28 x 0.96
        // units whatever the kind.
        auto b = std::make_shared<engine::Sprite>(portrait, p.ToSurface(), 100, Vector2{0.5f, 0.5f});
        // The sprite that was not asked for is added by hand, since the caller gets only the
        // returned one.
        lib.Add(wantAnimal ? b : a);
        return engine::SpritePtr(wantAnimal ? a : b);
    };
    lib.AddLazy(animal, [paint] { return paint(true); });
    lib.AddLazy(portrait, [paint] { return paint(false); });
}
}  // namespace

namespace WildlifeArt {

void AddSprites() {
    auto& lib = engine::SpriteLibrary::Shared();
    // One name stands for the whole set, so this check has to follow if the bear is ever renamed
    // or dropped.
    if (lib.Has("animal_bear")) return;
    Add("mouse", Mouse, 0.5f);
    Add("rabbit", Rabbit, 0.62f);
    Add("fox", Fox, 0.8f);
    Add("wolf", Wolf, 0.9f);
    Add("bear", Bear, 1.0f);
    lib.AddLazy("portrait_dead", [] {
        // A fallen unit: a grey stone with a cross.
        Painter p(kW, kH);
        p.Fill(Shape::Ellipse({64, 88}, 34, 6), kShadow);
        // Same canvas, scale and pivot as the animal portraits, so this one can take their place
        // without a jump in size.
        Shape stone = Shape::RoundRect({40, 16, 48, 74}, 20);
        p.Fill(stone.Offset(1.5f), Color::Hex(0x646B74));
        p.Fill(stone, Color::Hex(0xB2B8C0));
        p.Fill(Shape::RoundRect({61, 28, 6, 36}, 2), Color::Hex(0x646B74));
        p.Fill(Shape::RoundRect({52, 38, 24, 6}, 2), Color::Hex(0x646B74));
        return std::make_shared<engine::Sprite>("portrait_dead", p.ToSurface(), 100, Vector2{0.5f, 0.5f});
    });
    for (bool selected : {false, true}) {
        const char* name = selected ? "place_selected" : "place_unselected";
        // The closure may keep the bare pointer: name points at a string literal, which outlives
        // the loop.
        lib.AddLazy(name, [selected, name] {
            // The spot the unit stands on; bright under the side that acts.
            Painter p(160, 48);
            const Color c = selected ? engine::Palette::Accent : Color(0.55f, 0.6f, 0.68f, 0.45f);
            if (selected) p.Shadow(Shape::Ellipse({80, 24}, 70, 16), Color(0.95f, 0.55f, 0.22f, 0.5f), 8);
            p.Fill(Shape::Ellipse({80, 24}, 70, 16), c);
            p.Fill(Shape::Ellipse({80, 22}, 56, 10), Color(1, 1, 1, selected ? 0.35f : 0.25f));
            return std::make_shared<engine::Sprite>(name, p.ToSurface(), 100, Vector2{0.5f, 0.5f});
        });
    }
}

}  // namespace WildlifeArt
