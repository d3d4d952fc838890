// The game's art: the interface skin, tiles, the hero, the route point and the icons, painted
// from shapes in one palette.
#include "game/art/GameSprites.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/Painter.h"

namespace {

using namespace engine;

// Paints sprites in code and hands them to a SpriteLibrary as lambdas, one per sprite. A lambda
// draws Shapes on a Painter back to front, since later fills cover earlier ones, and Make turns
// the pixels into a named Sprite. Tiles go through Tile or CoverTile, which hold them to one
// hexagon so that they fit side by side; icons go through Icon, and props such as Drumstick and
// Tent serve both. Coordinates are pixels with y growing downwards, so "up" is a subtraction
// throughout. Two function-local statics, the snow ground and the cell mask, are shared by the
// tiles and must stay unmodified.
constexpr float kTilePpu = 128;
// A hexagon standing on its point is 0.866 times as wide as it is high: 128 * 0.866 = 110.85,
// rounded up to whole pixels.
constexpr int kTileW = 111;  // 0.866 world units
constexpr int kTileH = 128;  // 1 world unit
const Vector2 kTileC{kTileW / 2.0f, kTileH / 2.0f};
constexpr float kTileR = 64.5f;  // a half pixel over, so neighbouring tiles leave no seam

// Scales the brightness and keeps the alpha. Nothing is clamped here, so keep k between 0 and 1.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// Replaces the alpha instead of multiplying it, so a colour that is already translucent loses its
// old value.
Color Alpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

const Color kSnowTop = Color::Hex(0xF4F8FB);
const Color kSnowBottom = Color::Hex(0xDCE6EF);
const Color kSnowEdge = Color::Hex(0xC3D1DE);
const Color kPine = Color::Hex(0x2F7D4F);
const Color kPineDark = Color::Hex(0x215C3A);
const Color kPineLight = Color::Hex(0x4D9E68);
const Color kTrunk = Color::Hex(0x7A4E2D);
const Color kOak = Color::Hex(0xD08A2E);
const Color kOakDark = Color::Hex(0xA5631F);
const Color kOakLight = Color::Hex(0xE9A94A);
const Color kWood = Color::Hex(0xA87445);
const Color kWoodLight = Color::Hex(0xD9A66B);
const Color kRock = Color::Hex(0x8C939C);
const Color kRockLight = Color::Hex(0xB2B8C0);
const Color kRockDark = Color::Hex(0x646B74);
const Color kWater = Color::Hex(0x4A90C8);
const Color kWaterLight = Color::Hex(0x7DB8E6);
const Color kSwamp = Color::Hex(0x6E7F4A);
const Color kSwampDark = Color::Hex(0x4C5E3A);
const Color kMurk = Color::Hex(0x44594E);
const Color kFlame = Color::Hex(0xF28C38);
const Color kFlameCore = Color::Hex(0xFFD45C);
const Color kMeat = Color::Hex(0xC0504D);
const Color kMeatLight = Color::Hex(0xDB7A62);
const Color kBone = Color::Hex(0xF7EEDD);
const Color kCorn = Color::Hex(0xF5C542);
const Color kCornDark = Color::Hex(0xD9A521);
const Color kHusk = Color::Hex(0x7FB04F);
const Color kSkin = Color::Hex(0xF2C9A0);
const Color kCoat = Color::Hex(0xD9534F);
const Color kTrousers = Color::Hex(0x3D4F73);
const Color kBeanie = Color::Hex(0x4A90C8);
const Color kWhite = Color::Hex(0xFFFFFF);
// Translucent, so the ground still shows through. Paint it before the object that casts it.
const Color kShadow{0.12f, 0.16f, 0.22f, 0.28f};

// The pivot is a fraction of the sprite's size and defaults to the centre. The border gives the
// nine-slice margins in pixels; left empty, the sprite has none. Size in the world is pixels
// divided by ppu: 128 pixels at kTilePpu are 1 unit.
SpritePtr Make(const std::string& name, const Painter& p, float ppu, Vector2 pivot = {0.5f, 0.5f},
               SpriteBorder border = {}) {
    return std::make_shared<Sprite>(name, p.ToSurface(), ppu, pivot, border);
}

Shape Tri(Vector2 a, Vector2 b, Vector2 c) { return Shape::Polygon({a, b, c}); }

// The snow ground every land tile stands on.
void SnowHex(Painter& p) {
    // The edge colour fills the full hexagon first; the gradient on top is 3 pixels smaller in
    // radius, which leaves a thin rim between neighbouring cells.
    p.Fill(Shape::Hexagon(kTileC, kTileR), kSnowEdge);
    p.FillGradient(Shape::Hexagon(kTileC, kTileR - 3), kSnowTop, kSnowBottom);
    // A few drifts so the ground is not flat.
    p.Fill(Shape::Ellipse({34, 88}, 14, 4), Alpha(Color::Hex(0xFFFFFF), 0.8f));
    p.Fill(Shape::Ellipse({78, 40}, 10, 3), Alpha(Color::Hex(0xFFFFFF), 0.7f));
    p.Fill(Shape::Ellipse({72, 100}, 8, 2.5f), Alpha(kSnowEdge, 0.6f));
}

void GroundShadow(Painter& p, Vector2 c, float rx, float ry) { p.Fill(Shape::Ellipse(c, rx, ry), kShadow); }

// base is the foot of the trunk and s scales the drawing. At s = 1 the tip ends about 73 pixels
// above base, which is the figure to check before moving or enlarging a tree, because Tile cuts
// off what leaves the cell.
void Pine(Painter& p, Vector2 base, float s) {
    GroundShadow(p, {base.x, base.y}, 22 * s, 6 * s);
    p.Fill(Shape::RoundRect({base.x - 5 * s, base.y - 16 * s, 10 * s, 16 * s}, 2 * s), kTrunk);
    // The lowest tier starts 12 * s up while the trunk reaches 16 * s, so the foliage overlaps the
    // trunk and no gap opens.
    float y = base.y - 12 * s;
    float widths[3] = {28, 23, 17};
    float heights[3] = {26, 24, 22};
    for (int i = 0; i < 3; ++i) {
        float w = widths[i] * s, h = heights[i] * s;
        Shape tier = Tri({base.x - w, y}, {base.x + w, y}, {base.x, y - h - 8 * s});
        // The grown shape goes down first and the true one over it, so just a dark outline of 1.5
        // * s remains visible. The other props use the same trick; swapping the two fills would
        // hide the lighter colour.
        p.Fill(tier.Offset(1.5f * s), kPineDark);
        p.Fill(tier, kPine);
        // Light on the left flank.
        p.Fill(tier.Intersect(Shape::Polygon({{base.x - w - 4, y + 2}, {base.x, y + 2}, {base.x, y - h - 12 * s}})),
               kPineLight);
        // Snow resting on the tier.
        p.Fill(Shape::Ellipse({base.x - w * 0.25f, y - h * 0.55f}, w * 0.35f, 2.5f * s), Alpha(kSnowTop, 0.9f));
        // Climbs by less than the tier's height so that the tiers overlap. At s = 1 the bases lie
        // 12, 28.1 and 43 pixels above the foot, while the first tier's tip is already at 46.
        y -= h * 0.62f;
    }
}

void Oak(Painter& p, Vector2 base, float s) {
    GroundShadow(p, base, 26 * s, 7 * s);
    p.Fill(Shape::Polygon({{base.x - 7 * s, base.y},
                           {base.x + 7 * s, base.y},
                           {base.x + 4 * s, base.y - 26 * s},
                           {base.x - 4 * s, base.y - 26 * s}}),
           kTrunk);
    // The circles are merged before filling so that the outline follows the whole crown. Filled
    // one by one, each would draw its dark rim across its neighbours. The lowest circle reaches
    // down to 14 * s above base and hides the trunk's top at 26 * s.
    Shape crown = Shape::Circle({base.x, base.y - 44 * s}, 20 * s)
                      .Union(Shape::Circle({base.x - 17 * s, base.y - 32 * s}, 14 * s))
                      .Union(Shape::Circle({base.x + 17 * s, base.y - 33 * s}, 15 * s))
                      .Union(Shape::Circle({base.x, base.y - 28 * s}, 14 * s));
    p.Fill(crown.Offset(1.5f * s), kOakDark);
    p.Fill(crown, kOak);
    p.Fill(Shape::Circle({base.x - 7 * s, base.y - 50 * s}, 8 * s), kOakLight);
    p.Fill(Shape::Circle({base.x - 18 * s, base.y - 36 * s}, 5 * s), kOakLight);
    p.Fill(Shape::Circle({base.x + 10 * s, base.y - 30 * s}, 4 * s), kOakDark);
}

void Stump(Painter& p, Vector2 base, float s) {
    GroundShadow(p, base, 22 * s, 6 * s);
    Shape body = Shape::RoundRect({base.x - 16 * s, base.y - 22 * s, 32 * s, 22 * s}, 4 * s);
    p.Fill(body, kTrunk);
    // The two small triangles are roots spreading 8 * s beyond the body on either side and 2 * s
    // below base.
    p.Fill(Shape::Polygon(
               {{base.x - 16 * s, base.y - 2 * s}, {base.x - 24 * s, base.y + 2 * s}, {base.x - 12 * s, base.y}}),
           kTrunk);
    p.Fill(Shape::Polygon(
               {{base.x + 16 * s, base.y - 2 * s}, {base.x + 24 * s, base.y + 2 * s}, {base.x + 12 * s, base.y}}),
           kTrunk);
    // The cut face is centred on the body's upper edge and is as wide as the body, so it must be
    // painted after the body to cover that edge.
    Vector2 top{base.x, base.y - 22 * s};
    p.Fill(Shape::Ellipse(top, 16 * s, 6 * s), kWoodLight);
    // The growth ring is a true circle of radius 9 * s, but the cut face is just 6 * s high from
    // its centre. The intersection trims the ring above and below and leaves an arc on either
    // side.
    p.Fill(Shape::Ring(top, 9 * s, 1.5f * s).Intersect(Shape::Ellipse(top, 16 * s, 6 * s)), kWood);
    p.Fill(Shape::Ellipse(top, 4 * s, 1.6f * s), kWood);
    // An axe cut in the side.
    p.Fill(
        Tri({base.x + 6 * s, base.y - 12 * s}, {base.x + 16 * s, base.y - 16 * s}, {base.x + 16 * s, base.y - 8 * s}),
        Shade(kTrunk, 0.7f));
}

// Unlike the trees, this takes the middle of the group: the ground line is 14 * s below c, where
// the shadow lies.
void Rocks(Painter& p, Vector2 c, float s) {
    GroundShadow(p, {c.x, c.y + 14 * s}, 32 * s, 8 * s);
    Shape big = Shape::Polygon({{c.x - 26 * s, c.y + 14 * s},
                                {c.x - 20 * s, c.y - 10 * s},
                                {c.x - 4 * s, c.y - 22 * s},
                                {c.x + 12 * s, c.y - 14 * s},
                                {c.x + 16 * s, c.y + 14 * s}});
    p.Fill(big.Offset(1.5f * s), kRockDark);
    p.Fill(big, kRock);
    p.Fill(Shape::Polygon({{c.x - 20 * s, c.y - 8 * s},
                           {c.x - 4 * s, c.y - 20 * s},
                           {c.x - 2 * s, c.y - 4 * s},
                           {c.x - 16 * s, c.y + 4 * s}}),
           kRockLight);
    // The small stone is painted after the big one and reaches 2 * s lower, so it reads as
    // standing in front.
    Shape small = Shape::Polygon(
        {{c.x + 8 * s, c.y + 16 * s}, {c.x + 14 * s, c.y}, {c.x + 26 * s, c.y - 2 * s}, {c.x + 32 * s, c.y + 16 * s}});
    p.Fill(small.Offset(1.5f * s), kRockDark);
    p.Fill(small, kRock);
    p.Fill(Shape::Ellipse({c.x - 10 * s, c.y - 18 * s}, 9 * s, 3 * s), Alpha(kSnowTop, 0.95f));
}

// Two crossed logs centred on c. The second lies on top and is darkened to 0.85, which keeps the
// crossing readable when both share one wood colour.
void Logs(Painter& p, Vector2 c, float s, Color wood) {
    p.Fill(Shape::Capsule({c.x - 18 * s, c.y + 6 * s}, {c.x + 18 * s, c.y - 4 * s}, 5 * s), wood);
    p.Fill(Shape::Capsule({c.x - 18 * s, c.y - 4 * s}, {c.x + 18 * s, c.y + 6 * s}, 5 * s), Shade(wood, 0.85f));
}

void Flame(Painter& p, Vector2 base, float s) {
    // The shadow call is used as a glow here: a light colour with no shift, spread softly around
    // the fire. It has to come first so that the flame stays crisp above it.
    p.Shadow(Shape::Circle({base.x, base.y - 14 * s}, 14 * s), Alpha(kFlameCore, 0.55f), 14 * s);
    // A round bottom joined to a triangle whose tip leans 2 * s to the right. The bottom dips 4 *
    // s below base and the tip rises 38 * s above it; the inner flame repeats the form at a
    // smaller size.
    Shape outer = Shape::Circle({base.x, base.y - 8 * s}, 12 * s)
                      .Union(Tri({base.x - 11 * s, base.y - 12 * s}, {base.x + 11 * s, base.y - 12 * s},
                                 {base.x + 2 * s, base.y - 38 * s}));
    p.Fill(outer, kFlame);
    Shape inner = Shape::Circle({base.x, base.y - 6 * s}, 6 * s)
                      .Union(Tri({base.x - 5.5f * s, base.y - 8 * s}, {base.x + 5.5f * s, base.y - 8 * s},
                                 {base.x + 1 * s, base.y - 24 * s}));
    p.Fill(inner, kFlameCore);
}

void Tent(Painter& p, Vector2 base, float s) {
    GroundShadow(p, base, 30 * s, 7 * s);
    Shape body = Tri({base.x - 28 * s, base.y}, {base.x + 28 * s, base.y}, {base.x, base.y - 40 * s});
    p.Fill(body.Offset(1.5f * s), Shade(kFlame, 0.7f));
    p.Fill(body, kFlame);
    // Darkens the right half to suggest a second side. The doorway is painted afterwards, across
    // the line where the two halves meet.
    p.Fill(Tri({base.x, base.y}, {base.x + 28 * s, base.y}, {base.x, base.y - 40 * s}), Shade(kFlame, 0.85f));
    p.Fill(Tri({base.x - 9 * s, base.y}, {base.x + 9 * s, base.y}, {base.x, base.y - 22 * s}), Color::Hex(0x5A3A2A));
    p.Fill(Shape::Capsule({base.x, base.y - 40 * s}, {base.x + 2 * s, base.y - 46 * s}, 1.5f * s), kTrunk);
}

// Draws no ground shadow, unlike Tent or Stump, so a tile has to add one and an icon can do
// without. From c it reaches about 21 * s to the left and 26.5 * s to the right, so centring it
// needs a small shift to the left.
void Drumstick(Painter& p, Vector2 c, float s) {
    // The bone goes first so that the meat covers its upper end.
    p.Fill(Shape::Capsule({c.x + 4 * s, c.y + 4 * s}, {c.x + 18 * s, c.y + 18 * s}, 3.5f * s), kBone);
    p.Fill(Shape::Circle({c.x + 19 * s, c.y + 22 * s}, 4.5f * s), kBone);
    p.Fill(Shape::Circle({c.x + 22 * s, c.y + 18 * s}, 4.5f * s), kBone);
    Shape meat = Shape::Ellipse({c.x - 4 * s, c.y - 4 * s}, 17 * s, 13 * s);
    p.Fill(meat.Offset(1.5f * s), Shade(kMeat, 0.75f));
    p.Fill(meat, kMeat);
    p.Fill(Shape::Ellipse({c.x - 9 * s, c.y - 9 * s}, 7 * s, 4 * s), kMeatLight);
}

void CornCob(Painter& p, Vector2 c, float s) {
    Shape cob = Shape::Ellipse(c, 9 * s, 20 * s);
    p.Fill(cob.Offset(1.2f * s), kCornDark);
    p.Fill(cob, kCorn);
    // Kernels sit on a grid of 7 rows and 3 columns, 5 * s apart. The intersection matters at the
    // corners: a kernel at (5, 15) * s with radius 1.3 * s pokes slightly out of the 9 by 20
    // ellipse and is trimmed.
    for (int row = -3; row <= 3; ++row)
        for (int col = -1; col <= 1; ++col)
            p.Fill(Shape::Circle({c.x + col * 5 * s, c.y + row * 5 * s}, 1.3f * s).Intersect(cob), kCornDark);
    // The husk leaves are painted last because they wrap the front of the cob; the right one is
    // darker to match light from the left.
    p.Fill(Shape::Polygon({{c.x - 2 * s, c.y + 20 * s}, {c.x - 16 * s, c.y - 6 * s}, {c.x - 6 * s, c.y + 4 * s}}),
           kHusk);
    p.Fill(Shape::Polygon({{c.x + 2 * s, c.y + 20 * s}, {c.x + 16 * s, c.y - 8 * s}, {c.x + 6 * s, c.y + 4 * s}}),
           Shade(kHusk, 0.85f));
}

// The snow ground, painted once: every land tile starts from a copy of the same pixels.
const Painter& SnowGround() {
    // Built on the first call and kept until the program ends. C++ guarantees that the initialiser
    // runs once even if several threads arrive together.
    static const Painter ground = [] {
        Painter p(kTileW, kTileH);
        SnowHex(p);
        return p;
    }();
    return ground;
}

// The cell outline every tile is clipped to, evaluated once.
const Painter::Mask& CellOutline() {
    // Half a pixel larger than the ground hexagon, 65 against 64.5, so clipping does not shave the
    // ground's own rim. The mask has the tile's pixel size and fits no other canvas.
    static const Painter::Mask mask = Painter::Coverage(kTileW, kTileH, Shape::Hexagon(kTileC, kTileR + 0.5f));
    return mask;
}

// Copies the shared ground, or starts with an empty canvas when snow is false, lets content paint
// over it and then clips. With snow false, content must lay its own ground, or the cell stays
// transparent around what it draws.
SpritePtr Tile(const std::string& name, const std::function<void(Painter&)>& content, bool snow = true) {
    Painter p = snow ? SnowGround() : Painter(kTileW, kTileH);
    content(p);
    // Keep everything inside the cell outline.
    p.ClipTo(CellOutline());
    return Make(name, p, kTilePpu);
}

// A layer to lie over a tile, normally with a translucent c. Its radius equals that of the cell
// mask, so it reaches as far as a clipped tile does, and the plain version needs no clip of its
// own.
SpritePtr CoverTile(const std::string& name, Color c, bool puffs) {
    Painter p(kTileW, kTileH);
    p.Fill(Shape::Hexagon(kTileC, kTileR + 0.5f), c);
    if (puffs) {
        p.Fill(Shape::Circle({36, 56}, 14), Alpha(Color::Hex(0xFFFFFF), 0.35f));
        p.Fill(Shape::Circle({70, 74}, 18), Alpha(Color::Hex(0xFFFFFF), 0.3f));
        p.ClipTo(CellOutline());
    }
    return Make(name, p, kTilePpu);
}

// Nine-slice rounded panel with a soft drop shadow.
SpritePtr PanelSprite(const std::string& name, bool shadow, Color top, Color bottom) {
    // The wide margin gives the shadow room: 10 of softness plus a shift of 5 makes 15, just under
    // 16. Without a shadow, 2 pixels are enough for a smooth edge.
    const int size = 128, margin = shadow ? 16 : 2;
    const float radius = 34;
    Painter p(size, size);
    RectF body{float(margin), float(margin), float(size - 2 * margin), float(size - 2 * margin)};
    Shape shape = Shape::RoundRect(body, radius);
    if (shadow) p.Shadow(shape, {0.1f, 0.12f, 0.18f, 0.35f}, 10, {0, 5});
    p.FillGradient(shape, top, bottom);
    // The slice must lie beyond the rounded corner, or stretching would distort it. With a shadow
    // b is 16 + 34 + 2 = 52, which leaves 128 - 104 = 24 pixels in the middle to stretch.
    int b = margin + int(radius) + 2;
    return Make(name, p, 100, {0.5f, 0.5f}, {b, b, b, b});
}

// A face lying on a base in the lip colour. The canvas and the base do not depend on pressDepth,
// so swapping the normal and pressed sprites moves the face but not the outline. Keep pressDepth
// between 0 and 10, the lip's height, or the face leaves the base.
SpritePtr ButtonSprite(const std::string& name, Color face, Color faceBottom, Color lip, float pressDepth) {
    const int w = 128, h = 120, margin = 6;
    const float radius = 30, lipH = 10;
    Painter p(w, h);
    RectF all{float(margin), float(margin), float(w - 2 * margin), float(h - 2 * margin)};
    p.Shadow(Shape::RoundRect(all, radius), {0.1f, 0.12f, 0.18f, 0.25f}, 4, {0, 2});
    p.Fill(Shape::RoundRect(all, radius), lip);
    // The face is 10 pixels shorter than the base, and that strip at the bottom is the visible
    // lip. With pressDepth 6 the face slides down, leaving 4 pixels of lip below and 6 above.
    RectF top{all.x, all.y + pressDepth, all.w, all.h - lipH};
    p.FillGradient(Shape::RoundRect(top, radius), face, faceBottom);
    // A soft highlight along the top edge.
    p.Fill(Shape::RoundRect({top.x + 14, top.y + 6, top.w - 28, 10}, 5), Alpha(Color::Hex(0xFFFFFF), 0.25f));
    // 6 + 30 + 4 = 40 pixels protect the corners. The bottom takes 10 more, 50 in all, so that the
    // lip keeps its thickness when the button is stretched.
    int b = margin + int(radius) + 4;
    return Make(name, p, 100, {0.5f, 0.5f}, {b, b, b, b + int(lipH)});
}

SpritePtr Toggle(const std::string& name, bool on) {
    Painter p(120, 68);
    Shape pill = Shape::RoundRect({4, 6, 112, 56}, 28);
    p.Fill(pill, on ? Palette::Green : Palette::Grey);
    // The knob sits at the centre of the pill's round end: 4 + 28 = 32 for off, 116 - 28 = 88 for
    // on. With radius 22 inside 28 it keeps an even gap of 6 pixels.
    Vector2 knob{on ? 88.0f : 32.0f, 34};
    p.Shadow(Shape::Circle(knob, 22), {0, 0, 0, 0.25f}, 3, {0, 2});
    p.Fill(Shape::Circle(knob, 22), Color::Hex(0xFFFFFF));
    return Make(name, p, 100);
}

// --- icons: 96 x 96 pixels
constexpr int kIcon = 96;

// Starts from a transparent canvas and does not clip to a shape, so draw has to stay within 96 by
// 96 pixels by itself.
SpritePtr Icon(const std::string& name, const std::function<void(Painter&)>& draw) {
    Painter p(kIcon, kIcon);
    draw(p);
    return Make(name, p, 100);
}

Shape Gear() {
    Vector2 c{48, 48};
    Shape g = Shape::Circle(c, 26);
    for (int i = 0; i < 8; ++i) {
        // One tooth every 45 degrees. M_PI is not part of standard C++; SDL.h defines it where the
        // maths header does not, and nothing else here uses SDL.
        float a = float(M_PI) / 4 * i;
        Vector2 d{std::cos(a), std::sin(a)};
        // Teeth start on the body's rim and end 34 + 7 = 41 pixels from the centre, inside the
        // icon's half size of 48. Their rounded inner ends sink into the body, so no seam shows.
        g = g.Union(Shape::Capsule(c + d * 26, c + d * 34, 7));
    }
    // The hole is cut after the teeth are joined, so it goes through the finished shape.
    return g.Subtract(Shape::Circle(c, 11));
}

// A Shape made by hand from a distance function and a bounding box. The function is negative
// inside, here where p.x is greater than x. The box is finite, starting at x and y = 0 and 200
// pixels wide and high, which is ample for an icon but does not make a true half plane.
Shape HalfPlaneRight(float x) {
    return {[x](Vector2 p) { return x - p.x; }, {x, 0, 200, 200}};
}

}  // namespace

namespace GameSprites {

void AddTo(engine::SpriteLibrary& lib) {
    // One name stands for the whole set, so a second call adds nothing. Keep "hex_snow" among the
    // sprites below, or this check no longer recognises a filled library.
    if (lib.Has("hex_snow")) return;
    lib.AddPainted([] {
        Painter p(4, 4);
        // The rectangle runs from -2 to 6 on a canvas of 4 pixels, so its soft edges fall outside
        // and the pixels come out fully white.
        p.Fill(Shape::RoundRect({-2, -2, 8, 8}, 0), kWhite);
        return Make("white", p, 100);
    });
    lib.AddPainted([] {
        Painter p(128, 128);
        // Radius 63 in a half size of 64 leaves a pixel for the smooth edge. At 128 pixels per
        // unit the sprite is 1 unit wide.
        p.Fill(Shape::Circle({64, 64}, 63), kWhite);
        return Make("circle", p, 128);
    });
    lib.AddPainted([=] { return PanelSprite("panel", true, Color::Hex(0xFFFBF3), Palette::Panel); });
    lib.AddPainted([=] { return PanelSprite("panel_flat", false, kWhite, kWhite); });
    lib.AddPainted(
        [=] { return ButtonSprite("button", Color::Hex(0xF7A04F), Palette::Accent, Palette::AccentDark, 0); });
    // Each colour moves one step darker than on the normal button: the face starts at Accent,
    // where the normal one ends, and the lip is a shaded AccentDark.
    lib.AddPainted([=] {
        return ButtonSprite("button_pressed", Palette::Accent, Palette::AccentDark, Shade(Palette::AccentDark, 0.85f),
                            6);
    });
    lib.AddPainted(
        [=] { return ButtonSprite("button_disabled", Color::Hex(0xD3D7DC), Palette::Grey, Color::Hex(0x9AA1AA), 0); });
    lib.AddPainted([=] { return Toggle("toggle_on", true); });
    lib.AddPainted([=] { return Toggle("toggle_off", false); });
    lib.AddPainted([] {
        Painter p(72, 72);
        // The disc leaves 8 pixels to the edge, enough for a shadow of softness 4 shifted down by
        // 3.
        p.Shadow(Shape::Circle({36, 36}, 28), {0, 0, 0, 0.3f}, 4, {0, 3});
        p.Fill(Shape::Circle({36, 36}, 28), kWhite);
        p.Fill(Shape::Ring({36, 36}, 24, 3), Palette::Accent);
        return Make("slider_knob", p, 100);
    });

    // --- tiles
    const Vector2 base{kTileC.x, kTileC.y + 26};
    lib.AddPainted([=] { return Tile("hex_snow", [](Painter&) {}); });
    lib.AddPainted([=] {
        return Tile("hex_tree", [=](Painter& p) {
            // The farther tree comes first: smaller and with its foot at y = 84, against 94 for
            // the nearer one that may overlap it.
            Pine(p, {base.x - 19, base.y - 6}, 0.78f);
            Pine(p, {base.x + 14, base.y + 4}, 1.0f);
        });
    });
    lib.AddPainted([=] { return Tile("hex_oak", [=](Painter& p) { Oak(p, {base.x, base.y + 6}, 1.15f); }); });
    lib.AddPainted([=] { return Tile("hex_stump", [=](Painter& p) { Stump(p, {base.x, base.y - 6}, 1.3f); }); });
    lib.AddPainted([=] { return Tile("hex_rock", [=](Painter& p) { Rocks(p, {kTileC.x - 3, kTileC.y + 2}, 1.3f); }); });
    lib.AddPainted([=] {
        return Tile(
            "hex_water",
            [](Painter& p) {
                // Lays the same rim and inset as the snow ground, in water colours, because this
                // tile starts empty.
                p.Fill(Shape::Hexagon(kTileC, kTileR), Shade(kWater, 0.8f));
                p.FillGradient(Shape::Hexagon(kTileC, kTileR - 3), kWaterLight, kWater);
                // Naming std::pair for the first element fixes the list's type, so the others can
                // be plain braces. Each point starts a ripple of two strokes, for example (30, 44)
                // up to (38, 41) and down to (46, 44).
                for (auto [x, y] : {std::pair{30.0f, 44.0f}, {62.0f, 62.0f}, {40.0f, 86.0f}, {76.0f, 96.0f}}) {
                    p.Fill(Shape::Capsule({x, y}, {x + 8, y - 3}, 2), Alpha(kWhite, 0.7f));
                    p.Fill(Shape::Capsule({x + 8, y - 3}, {x + 16, y}, 2), Alpha(kWhite, 0.7f));
                }
            },
            false);
    });
    lib.AddPainted([=] {
        return Tile(
            "hex_swamp",
            [](Painter& p) {
                p.Fill(Shape::Hexagon(kTileC, kTileR), kSwampDark);
                p.FillGradient(Shape::Hexagon(kTileC, kTileR - 3), kSwamp, Shade(kSwamp, 0.85f));
                p.Fill(Shape::Ellipse({40, 70}, 22, 10), kMurk);
                p.Fill(Shape::Ellipse({74, 48}, 14, 7), kMurk);
                p.Fill(Shape::Ellipse({36, 67}, 8, 2), Alpha(kWaterLight, 0.35f));
                // Reeds lean to the left and fan out slightly: the stems start at x = 62, 70 and
                // 78 and end at 57.4, 67 and 76.6. The brown head runs from y = 74 to 66 and hides
                // the stem's end at 70.
                for (float x : {62.0f, 70.0f, 78.0f}) {
                    p.Fill(Shape::Capsule({x, 96}, {x - 3 + (x - 70) * 0.2f, 70}, 1.5f), Color::Hex(0x3F5A2A));
                    p.Fill(Shape::Capsule({x - 3 + (x - 70) * 0.2f, 74}, {x - 4 + (x - 70) * 0.2f, 66}, 3.2f), kTrunk);
                }
                p.Fill(Shape::Ellipse({28, 40}, 5, 2), Color::Hex(0x8FA05E));
            },
            false);
    });
    lib.AddPainted([=] { return Tile("hex_camp", [=](Painter& p) { Tent(p, {base.x, base.y + 2}, 1.25f); }); });
    const float fk = 1.3f;  // fire pits fill the cell like the trees do
    // Centre of the fire ring, at y = 82. The burning and the burnt-out tile share it and fk, so
    // the stones and logs stay in place when one replaces the other.
    const Vector2 pit{kTileC.x, base.y - 8};
    lib.AddPainted([=] {
        return Tile("hex_bonfire", [=](Painter& p) {
            p.Fill(Shape::Ring(pit, 22 * fk, 6 * fk), kRock);
            Logs(p, pit, fk, kWood);
            Flame(p, {pit.x, pit.y - 2}, 1.45f);
        });
    });
    lib.AddPainted([=] {
        return Tile("hex_bonfire_out", [=](Painter& p) {
            p.Fill(Shape::Ring(pit, 22 * fk, 6 * fk), kRock);
            p.Fill(Shape::Ellipse(pit, 16 * fk, 7 * fk), Color::Hex(0x6B6F76));
            Logs(p, pit, fk, Color::Hex(0x4A3A30));
            // Three puffs of smoke rise from the ashes, growing from 7 to 10 in radius while
            // fading from 0.6 to 0.3.
            p.Fill(Shape::Circle({pit.x + 5, pit.y - 30}, 7), Alpha(Color::Hex(0x9AA1AA), 0.6f));
            p.Fill(Shape::Circle({pit.x - 3, pit.y - 46}, 9), Alpha(Color::Hex(0x9AA1AA), 0.45f));
            p.Fill(Shape::Circle({pit.x + 7, pit.y - 62}, 10), Alpha(Color::Hex(0x9AA1AA), 0.3f));
        });
    });
    lib.AddPainted([=] {
        return Tile("hex_meat", [=](Painter& p) {
            // The drumstick and the cobs bring no shadow of their own, so this tile and the corn
            // tile add it before them.
            GroundShadow(p, {kTileC.x, base.y - 2}, 30, 7);
            Drumstick(p, {kTileC.x - 6, kTileC.y}, 1.45f);
        });
    });
    lib.AddPainted([=] {
        return Tile("hex_corn", [=](Painter& p) {
            GroundShadow(p, {kTileC.x, base.y - 4}, 22, 6);
            CornCob(p, {kTileC.x - 13, kTileC.y}, 1.3f);
            CornCob(p, {kTileC.x + 15, kTileC.y + 5}, 1.15f);
        });
    });
    // The alpha decides how much of the tile below remains visible: evening at 0.42 merely tints
    // it, while night at 0.86 and fog at 0.94 nearly hide it.
    lib.AddPainted([=] { return CoverTile("hex_night", Alpha(Palette::Night, 0.86f), false); });
    lib.AddPainted([=] { return CoverTile("hex_evening", Alpha(Color::Hex(0x3A2E5C), 0.42f), false); });
    lib.AddPainted([=] { return CoverTile("hex_fog", Alpha(Color::Hex(0xE3E9F0), 0.94f), true); });
    lib.AddPainted([] {
        Painter p(kTileW, kTileH);
        // A band 6 pixels wide, from radius 55.5 to 61.5. The middle is cut out so that the tile
        // stays visible, and the band lies inside the cell, so no clip is needed.
        p.Fill(Shape::Hexagon(kTileC, kTileR - 3).Subtract(Shape::Hexagon(kTileC, kTileR - 9)), Alpha(kWhite, 0.9f));
        return Make("hex_highlight", p, kTilePpu);
    });

    // --- the hero, 0.55 x 0.8 units, standing on his pivot
    lib.AddPainted([] {
        Painter p(72, 104);
        // Just c.x is of use, as the axis of symmetry; heights are written as absolute pixels. The
        // order below runs from back to front, so the backpack goes behind the coat and the coat
        // covers the tops of the legs.
        Vector2 c{36, 0};
        p.Fill(Shape::Ellipse({c.x, 98}, 20, 5), kShadow);
        p.Fill(Shape::RoundRect({c.x - 12, 80, 10, 18}, 3), kTrousers);
        p.Fill(Shape::RoundRect({c.x + 2, 80, 10, 18}, 3), kTrousers);
        p.Fill(Shape::RoundRect({c.x - 14, 92, 13, 7}, 3), Color::Hex(0x3B2A20));
        p.Fill(Shape::RoundRect({c.x + 1, 92, 13, 7}, 3), Color::Hex(0x3B2A20));
        p.Fill(Shape::RoundRect({c.x - 24, 44, 14, 30}, 6), kTrunk);  // backpack
        Shape coat = Shape::RoundRect({c.x - 17, 42, 34, 44}, 12);
        p.Fill(coat.Offset(1.5f), Shade(kCoat, 0.7f));
        p.Fill(coat, kCoat);
        p.Fill(Shape::RoundRect({c.x - 17, 68, 34, 5}, 2), Color::Hex(0x5A3A2A));        // belt
        p.Fill(Shape::Capsule({c.x + 15, 50}, {c.x + 20, 70}, 5), Shade(kCoat, 0.85f));  // arm
        p.Fill(Shape::Circle({c.x + 20, 72}, 4.5f), kSkin);
        p.Fill(Shape::RoundRect({c.x - 13, 38, 26, 8}, 4), kFlameCore);  // scarf
        p.Fill(Shape::Circle({c.x, 26}, 15), kSkin);
        p.Fill(Shape::Circle({c.x - 5, 27}, 2), Palette::Ink);
        p.Fill(Shape::Circle({c.x + 5, 27}, 2), Palette::Ink);
        p.Fill(Shape::Circle({c.x - 9, 32}, 3), Alpha(kCoat, 0.35f));
        p.Fill(Shape::Circle({c.x + 9, 32}, 3), Alpha(kCoat, 0.35f));
        // Keeps the part of the circle above y = 20: the function is negative there, and the box
        // covers the same strip. The circle is half a pixel larger than the head, so no skin shows
        // around the hat.
        p.Fill(Shape::Circle({c.x, 22}, 15.5f).Intersect({[](Vector2 q) { return q.y - 20; }, {0, 0, 72, 20}}),
               kBeanie);
        // The brim spans y = 16 to 22 and covers the straight cut at 20.
        p.Fill(Shape::RoundRect({c.x - 16, 16, 32, 6}, 3), Shade(kBeanie, 0.8f));
        p.Fill(Shape::Circle({c.x, 6}, 5), kWhite);
        // The pivot is measured from the bottom: 0.06 * 104 is about 6 pixels up, at the centre of
        // the shadow at y = 98. Moving the feet means changing this as well.
        return Make("hero", p, kTilePpu, {0.5f, 0.06f});
    });
    lib.AddPainted([] {
        Painter p(64, 64);
        p.Shadow(Shape::Circle({32, 32}, 20), {0, 0, 0, 0.3f}, 4, {0, 2});
        p.Fill(Shape::Circle({32, 32}, 20), kWhite);
        p.Fill(Shape::Circle({32, 32}, 12), Palette::Accent);
        p.Fill(Shape::Circle({29, 29}, 4), Alpha(kWhite, 0.6f));
        return Make("route_point", p, kTilePpu);
    });

    // --- icons
    lib.AddPainted([=] {
        return Icon("icon_wood", [](Painter& p) {
            for (float y : {60.0f, 36.0f}) {
                // The logs lie at y = 60 and 36 with radius 12, so they touch at 48. The pale disc
                // at x = 74 is painted later and covers the log's round end, turning it into a cut
                // face.
                p.Fill(Shape::Capsule({22, y}, {70, y}, 12), kWood);
                p.Fill(Shape::Capsule({22, y - 5}, {66, y - 5}, 3), Alpha(kWoodLight, 0.7f));
                p.Fill(Shape::Circle({74, y}, 12), kWoodLight);
                p.Fill(Shape::Ring({74, y}, 6, 2), kWood);
            }
        });
    });
    lib.AddPainted([=] { return Icon("icon_food", [](Painter& p) { Drumstick(p, {42, 42}, 1.6f); }); });
    lib.AddPainted([=] { return Icon("icon_camp", [](Painter& p) { Tent(p, {48, 80}, 1.4f); }); });
    lib.AddPainted([=] {
        return Icon("icon_hero", [](Painter& p) {
            // The shoulders run down to the canvas edge at y = 96, which cuts the figure off as a
            // bust.
            p.Fill(Shape::RoundRect({22, 62, 52, 34}, 16), kCoat);
            p.Fill(Shape::Circle({48, 44}, 22), kSkin);
            // The same cut as the hero's hat, here at y = 36. This one has no brim, so the
            // straight cut remains visible.
            p.Fill(Shape::Circle({48, 38}, 23).Intersect({[](Vector2 q) { return q.y - 36; }, {0, 0, 96, 36}}),
                   kBeanie);
            p.Fill(Shape::Circle({48, 14}, 7), kWhite);
            p.Fill(Shape::Circle({40, 46}, 3), Palette::Ink);
            p.Fill(Shape::Circle({56, 46}, 3), Palette::Ink);
        });
    });
    lib.AddPainted([=] {
        return Icon("icon_play", [](Painter& p) { p.Fill(Tri({30, 18}, {30, 78}, {80, 48}).Offset(3), kWhite); });
    });
    lib.AddPainted([=] {
        return Icon("icon_pause", [](Painter& p) {
            p.Fill(Shape::RoundRect({22, 18, 18, 60}, 6), kWhite);
            p.Fill(Shape::RoundRect({56, 18, 18, 60}, 6), kWhite);
        });
    });
    lib.AddPainted([=] { return Icon("icon_settings", [](Painter& p) { p.Fill(Gear(), kWhite); }); });
    lib.AddPainted([=] {
        return Icon("icon_help", [](Painter& p) {
            // The hook of the question mark: the ring without its lower left quarter.
            Shape quarter{[](Vector2 q) { return std::max(q.x - 48, 34 - q.y); }, {0, 34, 48, 62}};
            p.Fill(Shape::Ring({48, 34}, 16, 10).Subtract(quarter), kWhite);
            // The stem begins where the hook ends: y = 50 is the ring's centre at 34 plus its
            // radius 16, and the radius 5 is half the ring's width of 10.
            p.Fill(Shape::Capsule({48, 50}, {48, 60}, 5), kWhite);
            p.Fill(Shape::Circle({48, 78}, 6.5f), kWhite);
        });
    });
    lib.AddPainted([=] {
        return Icon("icon_sound", [](Painter& p) {
            p.Fill(Shape::Polygon({{14, 38}, {30, 38}, {50, 20}, {50, 76}, {30, 58}, {14, 58}}).Offset(2), kWhite);
            // Both sound waves are rings around the middle of the speaker's mouth at (50, 48).
            // Cutting them at x = 58 and 62 leaves arcs on the right and keeps them clear of the
            // speaker.
            p.Fill(Shape::Ring({50, 48}, 16, 6).Intersect(HalfPlaneRight(58)), kWhite);
            p.Fill(Shape::Ring({50, 48}, 30, 6).Intersect(HalfPlaneRight(62)), kWhite);
        });
    });
    lib.AddPainted([=] {
        return Icon("icon_music", [](Painter& p) {
            p.Fill(Shape::Ellipse({32, 72}, 12, 9), kWhite);
            p.Fill(Shape::Ellipse({68, 64}, 12, 9), kWhite);
            // Each stem stands 10 pixels right of its note's centre, within the head's radius of
            // 12, so the two join. The right note sits 8 pixels higher, and the beam rises by the
            // same 8.
            p.Fill(Shape::Capsule({42, 72}, {42, 22}, 3.5f), kWhite);
            p.Fill(Shape::Capsule({78, 64}, {78, 14}, 3.5f), kWhite);
            p.Fill(Shape::Polygon({{40, 18}, {80, 10}, {80, 24}, {40, 32}}), kWhite);
        });
    });
    lib.AddPainted([=] {
        return Icon("icon_path", [](Painter& p) {
            for (auto [x, y] : {std::pair{18.0f, 80.0f}, {30.0f, 66.0f}, {44.0f, 60.0f}, {56.0f, 50.0f}})
                p.Fill(Shape::Circle({x, y}, 5), kWhite);
            // The pin's tip is at (68, 56), and the dots climb towards it from the lower left. The
            // hole is subtracted, not painted, so whatever lies behind the icon shows through.
            Shape pin = Shape::Circle({68, 28}, 16).Union(Tri({54, 36}, {82, 36}, {68, 56}));
            p.Fill(pin.Subtract(Shape::Circle({68, 28}, 6)), kWhite);
        });
    });
    lib.AddPainted([=] {
        return Icon("icon_beep", [](Painter& p) {
            Shape bell = Shape::Circle({48, 40}, 22)
                             .Union(Shape::Polygon({{26, 40}, {70, 40}, {78, 70}, {18, 70}}))
                             .Union(Shape::RoundRect({12, 66, 72, 10}, 5));
            p.Fill(bell, kWhite);
            // The clapper's top at y = 75 just meets the bell's rim, which ends at 76, so the two
            // parts read as one shape.
            p.Fill(Shape::Circle({48, 82}, 7), kWhite);
            p.Fill(Shape::Circle({48, 16}, 5), kWhite);
        });
    });
}

}  // namespace GameSprites
