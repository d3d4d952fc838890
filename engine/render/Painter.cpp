/*
 * Builds shapes as distance functions with bounding boxes and rasterises them on the CPU into a
 * float pixel buffer. The shape builders capture their inputs by value, so a combined shape
 * outlives its operands. A paint call walks the shape's box through Cover, turns distance into
 * coverage and composites with Blend. The buffer stays premultiplied until ToSurface divides the
 * alpha out. Paint calls layer in call order, and ClipTo affects only what was painted before it.
 */
#include "engine/render/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

float Len(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

RectF Grow(RectF r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

// An empty list gives a box of negative size, for which Cover visits no pixels.
RectF Bound(const std::vector<Vector2>& pts) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

RectF Join(RectF a, RectF b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

Shape Shape::Circle(Vector2 c, float r) {
    return {[=](Vector2 p) { return Len(p - c) - r; }, {c.x - r, c.y - r, 2 * r, 2 * r}};
}

Shape Shape::Ellipse(Vector2 c, float rx, float ry) {
    // Scaled circle distance: close enough to a true ellipse distance for soft edges.
    float k = std::min(rx, ry);
    return {[=](Vector2 p) {
                Vector2 q{(p.x - c.x) / rx, (p.y - c.y) / ry};
                // The division maps the ellipse to a unit circle; k brings the result back to
                // pixels, exactly so along the shorter axis.
                return (Len(q) - 1) * k;
            },
            {c.x - rx, c.y - ry, 2 * rx, 2 * ry}};
}

Shape Shape::RoundRect(RectF r, float radius) {
    Vector2 c{r.x + r.w / 2, r.y + r.h / 2};
    Vector2 half{r.w / 2 - radius, r.h / 2 - radius};
    return {[=](Vector2 p) {
                Vector2 q{std::fabs(p.x - c.x) - half.x, std::fabs(p.y - c.y) - half.y};
                Vector2 o{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
                // Outside the inner rectangle the first term is the distance to it. Inside, that
                // term is 0 and the second is the negative distance to its nearest side.
                return Len(o) + std::min(std::max(q.x, q.y), 0.0f) - radius;
            },
            r};
}

Shape Shape::Hexagon(Vector2 c, float R) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 6; ++i) {
        // Minus 90 degrees puts the first corner at the top, (c.x, c.y - R), because y runs down.
        float a = float(M_PI) / 180.0f * (60.0f * i - 90.0f);
        pts.push_back({c.x + R * std::cos(a), c.y + R * std::sin(a)});
    }
    return Polygon(pts);
}

Shape Shape::Capsule(Vector2 a, Vector2 b, float r) {
    RectF box = Grow(Bound({a, b}), r);
    return {[=](Vector2 p) {
                Vector2 pa = p - a, ba = b - a;
                // h is the nearest point's place along the axis, held to its ends. The floor on
                // the divisor turns a capsule with a equal to b into a circle.
                float h =
                    std::clamp((pa.x * ba.x + pa.y * ba.y) / std::max(1e-6f, ba.x * ba.x + ba.y * ba.y), 0.0f, 1.0f);
                return Len(pa - ba * h) - r;
            },
            box};
}

Shape Shape::Polygon(std::vector<Vector2> v) {
    RectF box = Bound(v);
    return {[v](Vector2 p) {
                float d = 1e9f;
                float s = 1;
                std::size_t n = v.size();
                // j starts at the last point so that the closing edge is measured too.
                for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                    Vector2 e = v[j] - v[i], w = p - v[i];
                    float h = std::clamp((w.x * e.x + w.y * e.y) / std::max(1e-6f, e.x * e.x + e.y * e.y), 0.0f, 1.0f);
                    Vector2 b = w - e * h;
                    d = std::min(d, b.x * b.x + b.y * b.y);
                    // The sign flips for each edge a horizontal ray from p crosses, so an odd
                    // count means inside. Pairing >= with < counts a corner shared by two edges
                    // once.
                    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * std::sqrt(d);
            },
            box};
}

Shape Shape::Ring(Vector2 c, float r, float thickness) {
    return {[=](Vector2 p) { return std::fabs(Len(p - c) - r) - thickness / 2; },
            Grow({c.x - r, c.y - r, 2 * r, 2 * r}, thickness / 2)};
}

Shape Shape::Union(const Shape& o) const {
    auto a = distance, b = o.distance;
    return {[a, b](Vector2 p) { return std::min(a(p), b(p)); }, Join(box, o.box)};
}

Shape Shape::Subtract(const Shape& o) const {
    auto a = distance, b = o.distance;
    // Negating b swaps its inside and outside. Cutting never enlarges a shape, so the box of the
    // first one still holds.
    return {[a, b](Vector2 p) { return std::max(a(p), -b(p)); }, box};
}

Shape Shape::Intersect(const Shape& o) const {
    auto a = distance, b = o.distance;
    return {[a, b](Vector2 p) { return std::max(a(p), b(p)); }, box};
}

Shape Shape::Offset(float by) const {
    auto a = distance;
    // Shrinking keeps the old box, which is larger than needed but still encloses the shape.
    return {[a, by](Vector2 p) { return a(p) - by; }, Grow(box, std::max(0.0f, by))};
}

Painter::Painter(int width, int height)
    : _w(std::max(1, width)),
      _h(std::max(1, height)),
      _px(static_cast<std::size_t>(_w) * static_cast<std::size_t>(_h), Color{0, 0, 0, 0}) {}

void Painter::Blend(int x, int y, Color c, float coverage) {
    float a = Clamp01(c.a * coverage);
    if (a <= 0) return;
    // There is no bounds check here; x and y must be inside the buffer, which Cover's clamping
    // ensures.
    Color& d = _px[y * _w + x];
    d.r = c.r * a + d.r * (1 - a);
    d.g = c.g * a + d.g * (1 - a);
    d.b = c.b * a + d.b * (1 - a);
    d.a = a + d.a * (1 - a);
}

template <class F>
void Painter::Cover(const Shape& s, float pad, F&& f) {
    // The box grows by pad and is cut to the buffer, with exclusive ends. A box from x 2 to 6 with
    // pad 1 visits columns 1 to 7.
    int x0 = std::max(0, int(std::floor(s.box.x - pad))), y0 = std::max(0, int(std::floor(s.box.y - pad)));
    int x1 = std::min(_w, int(std::ceil(s.box.x + s.box.w + pad)) + 1);
    int y1 = std::min(_h, int(std::ceil(s.box.y + s.box.h + pad)) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) f(x, y, s.distance({x + 0.5f, y + 0.5f}));
}

void Painter::Fill(const Shape& s, Color c) {
    // Coverage is 1 at distance -0.5, half at 0 and none at 0.5, so the edge fades over one pixel.
    Cover(s, 1, [&](int x, int y, float d) { Blend(x, y, c, Clamp01(0.5f - d)); });
}

void Painter::FillGradient(const Shape& s, Color top, Color bottom) {
    float y0 = s.box.y, h = std::max(1.0f, s.box.h);
    Cover(s, 1, [&](int x, int y, float d) {
        float t = Clamp01((y + 0.5f - y0) / h);
        Color c{Lerp(top.r, bottom.r, t), Lerp(top.g, bottom.g, t), Lerp(top.b, bottom.b, t), Lerp(top.a, bottom.a, t)};
        Blend(x, y, c, Clamp01(0.5f - d));
    });
}

void Painter::Shadow(const Shape& s, Color c, float blur, Vector2 offset) {
    Shape moved{[d = s.distance, offset](Vector2 p) { return d(p - offset); },
                {s.box.x + offset.x, s.box.y + offset.y, s.box.w, s.box.h}};
    blur = std::max(blur, 1.0f);
    Cover(moved, blur, [&](int x, int y, float d) {
        // t runs from 1 at -blur to 0 at +blur and is then smoothed. With blur 4, a distance of 2
        // gives 0.25, smoothed to about 0.16.
        float t = Clamp01(0.5f - d / (2 * blur));
        Blend(x, y, c, t * t * (3 - 2 * t));
    });
}

void Painter::ClipTo(const Shape& s) { ClipTo(Coverage(_w, _h, s)); }

Painter::Mask Painter::Coverage(int width, int height, const Shape& s) {
    Mask m{std::max(1, width), std::max(1, height), {}};
    m.coverage.resize(static_cast<std::size_t>(m.width) * static_cast<std::size_t>(m.height));
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            m.coverage[y * m.width + x] = Clamp01(0.5f - s.distance({x + 0.5f, y + 0.5f}));
    return m;
}

void Painter::ClipTo(const Mask& mask) {
    // A mismatch leaves the pixels untouched and reports nothing.
    if (mask.width != _w || mask.height != _h || mask.coverage.size() != _px.size()) return;
    for (std::size_t i = 0; i < _px.size(); ++i) {
        const float k = mask.coverage[i];
        Color& d = _px[i];
        // Colour is scaled along with alpha because the pixels are premultiplied.
        d = {d.r * k, d.g * k, d.b * k, d.a * k};
    }
}

SDL_Surface* Painter::ToSurface() const {
    // The caller owns the surface and must free it; null means SDL could not create it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, _w, _h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < _h; ++y) {
        // Rows are stepped by pitch, which may exceed four bytes per pixel.
        auto* row = static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < _w; ++x) {
            const Color& c = _px[y * _w + x];
            // Stored premultiplied; surfaces hold straight alpha.
            float a = c.a;
            // The test avoids dividing by a zero alpha. A stored 0.25 at alpha 0.5 becomes 0.5,
            // written as 128.
            auto ch = [&](float v) { return Uint8(std::lround(Clamp01(a > 0 ? v / a : 0) * 255)); };
            row[x * 4 + 0] = ch(c.r);
            row[x * 4 + 1] = ch(c.g);
            row[x * 4 + 2] = ch(c.b);
            row[x * 4 + 3] = Uint8(std::lround(Clamp01(a) * 255));
        }
    }
    return s;
}

}  // namespace engine
