/*
 * Turns sprites, rectangles, circles, polylines and text into SDL render calls in output pixels.
 * Each primitive checks record first: when it is set, the call's kind and arguments are mixed into
 * that hash and nothing is drawn. Otherwise it needs a renderer, reports the area it may touch to
 * drawn when that is set, and draws with the context's alpha multiplied in. The world and canvas
 * sprite calls only convert coordinates and go through DrawSprite. A new argument that alters the
 * picture has to join the hash too, or different pictures could record alike.
 */
#include "engine/render/RenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/SlicedSpriteCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

SDL_Color ToSdl(Color c, float alpha) {
    // Adding 0.5 before the cast rounds to the nearest step, so 0.5 becomes 128.
    return {Uint8(Clamp01(c.r) * 255 + 0.5f), Uint8(Clamp01(c.g) * 255 + 0.5f), Uint8(Clamp01(c.b) * 255 + 0.5f),
            Uint8(Clamp01(c.a * alpha) * 255 + 0.5f)};
}

void Tint(SDL_Texture* t, Color c, float alpha) {
    SDL_Color s = ToSdl(c, alpha);
    SDL_SetTextureColorMod(t, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(t, s.a);
}

// The corners must follow each other around the outline, since the quad is split into triangles
// a-b-c and a-c-d.
void AddQuad(std::vector<SDL_Vertex>& v, Vector2 a, Vector2 b, Vector2 c, Vector2 d, SDL_Color col) {
    auto vert = [&](Vector2 p) { return SDL_Vertex{{p.x, p.y}, col, {0, 0}}; };
    v.push_back(vert(a));
    v.push_back(vert(b));
    v.push_back(vert(c));
    v.push_back(vert(a));
    v.push_back(vert(c));
    v.push_back(vert(d));
}

void AddDisc(std::vector<SDL_Vertex>& v, Vector2 c, float r, SDL_Color col) {
    // The triangle count follows the radius within 8 to 48: a radius of 10 gives 15.
    int n = std::clamp(static_cast<int>(r * 1.5f), 8, 48);
    for (int i = 0; i < n; ++i) {
        float a0 = 2 * float(M_PI) * i / n, a1 = 2 * float(M_PI) * (i + 1) / n;
        v.push_back({{c.x, c.y}, col, {0, 0}});
        v.push_back({{c.x + r * std::cos(a0), c.y + r * std::sin(a0)}, col, {0, 0}});
        v.push_back({{c.x + r * std::cos(a1), c.y + r * std::sin(a1)}, col, {0, 0}});
    }
}

void AddSegment(std::vector<SDL_Vertex>& v, Vector2 a, Vector2 b, float halfWidth, SDL_Color col) {
    Vector2 d = b - a;
    float len = d.Magnitude();
    // A segment this short has no dependable direction, and the next step divides by its length.
    if (len < 1e-4f) return;
    Vector2 n{-d.y / len * halfWidth, d.x / len * halfWidth};
    AddQuad(v, a + n, b + n, b - n, a - n, col);
}

// Liang-Barsky: the parameter range [t0, t1] of a->b inside the rectangle.
bool ClipSegment(Vector2 a, Vector2 b, RectF r, float& t0, float& t1) {
    t0 = 0;
    t1 = 1;
    Vector2 d = b - a;
    const float p[4] = {-d.x, d.x, -d.y, d.y};
    const float q[4] = {a.x - r.x, r.x + r.w - a.x, a.y - r.y, r.y + r.h - a.y};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to this side cannot cross it, so q alone decides and the division is
        // skipped.
        if (std::fabs(p[i]) < 1e-9f) {
            if (q[i] < 0) return false;
            continue;
        }
        float t = q[i] / p[i];
        // Negative p means the line enters across this side and raises t0; positive means it
        // leaves and lowers t1. From x -10 to 10 against a left side at 0, t is -10 / -20, so t0
        // becomes 0.5.
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

// What a helper was asked to draw, mixed into a recording hash.
struct Mix {
    // A reference, so every mixed value goes straight into the caller's hash.
    std::uint64_t& h;
    Mix& operator()(std::uint64_t v) {
        // Multiplying after each value makes the order of values count.
        h = (h ^ v) * 0x100000001B3ull;
        return *this;
    }
    Mix& operator()(float f) {
        std::uint32_t bits;
        // The exact bits are hashed, so any change counts, and 0 and -0 differ.
        std::memcpy(&bits, &f, sizeof bits);
        return (*this)(std::uint64_t{bits});
    }
    Mix& operator()(Color c) { return (*this)(c.r)(c.g)(c.b)(c.a); }
    Mix& operator()(RectF r) { return (*this)(r.x)(r.y)(r.w)(r.h); }
    Mix& operator()(Vector2 p) { return (*this)(p.x)(p.y); }
    Mix& operator()(const std::string& s) {
        (*this)(std::uint64_t(s.size()));
        for (unsigned char ch : s) h = (h ^ ch) * 0x100000001B3ull;
        return *this;
    }
};

}  // namespace

void RenderContext::Bounds::Add(RectF r) {
    // Written as a negation so that NaN sizes are refused along with empty and negative ones.
    if (!(r.w > 0 && r.h > 0)) return;
    // A pixel beyond each edge: filtering and a rasteriser's rounding may reach the pixel that an
    // edge only grazes.
    const int nx0 = int(std::floor(r.x)) - 1, ny0 = int(std::floor(r.y)) - 1;
    // From x 2.5 with width 4, the range becomes 1 to 8.
    const int nx1 = int(std::ceil(r.x + r.w)) + 1, ny1 = int(std::ceil(r.y + r.h)) + 1;
    if (!any) {
        *this = {true, nx0, ny0, nx1, ny1};
        return;
    }
    x0 = std::min(x0, nx0);
    y0 = std::min(y0, ny0);
    x1 = std::max(x1, nx1);
    y1 = std::max(y1, ny1);
}

void RenderContext::DrawSprite(const Sprite& sprite, RectF screen, Color tint, float borderScale, bool flipX) const {
    if (record) {
        // The leading number tells the primitives apart. The sprite enters by its id, not its
        // pixels.
        Mix{*record}(std::uint64_t{1})(sprite.id())(screen)(tint)(borderScale)(std::uint64_t{flipX})(alpha);
        return;
    }
    if (!renderer || !textures) return;
    SDL_Texture* tex = textures->ForSprite(sprite);
    if (!tex) return;
    // Colour and alpha modulation stay on the texture between draws, so they are set anew each
    // time.
    Tint(tex, tint, alpha);
    // A negative width means mirrored: x 100 with width -40 becomes x 60, width 40 and the flip
    // toggled. This must precede drawn->Add, which ignores negative sizes.
    if (screen.w < 0) {
        screen.x += screen.w;
        screen.w = -screen.w;
        flipX = !flipX;
    }
    if (screen.h < 0) {
        screen.y += screen.h;
        screen.h = -screen.h;
    }
    if (drawn) drawn->Add(screen);
    const SpriteBorder& b = sprite.border();
    if (!b.Any()) {
        SDL_FRect dst{screen.x, screen.y, screen.w, screen.h};
        SDL_RenderCopyExF(renderer, tex, nullptr, &dst, 0, nullptr, flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        return;
    }
    // Nine slices: corners keep their size (shrunk together if the target is too small).
    float s = borderScale > 0 ? borderScale : canvas.scale;
    float l = b.left * s, r = b.right * s, t = b.top * s, btm = b.bottom * s;
    // Both borders shrink by one factor, keeping their ratio. Borders of 30 and 10 in a width of
    // 20 become 15 and 5, leaving no middle.
    if (l + r > screen.w && l + r > 0) {
        float k = screen.w / (l + r);
        l *= k;
        r *= k;
    }
    if (t + btm > screen.h && t + btm > 0) {
        float k = screen.h / (t + btm);
        t *= k;
        btm *= k;
    }
    int sw = sprite.width(), sh = sprite.height();
    int sx[4] = {0, b.left, sw - b.right, sw};
    int sy[4] = {0, b.top, sh - b.bottom, sh};
    // The origin is a parameter so the same cuts serve both the output and the cached picture.
    auto drawSlices = [&](float x0, float y0) {
        float dx[4] = {x0, x0 + l, x0 + screen.w - r, x0 + screen.w};
        float dy[4] = {y0, y0 + t, y0 + screen.h - btm, y0 + screen.h};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                SDL_Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
                SDL_FRect dst{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
                // A zero border or a vanished middle leaves empty slices.
                if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
                SDL_RenderCopyF(renderer, tex, &src, &dst);
            }
    };
    if (slices) {
        // The picture starts on the whole pixel at or left of and above the sprite: the slices
        // keep their place within a pixel, so each pixel samples what it would directly.
        const float ox = std::floor(screen.x), oy = std::floor(screen.y);
        // A sprite from x 10.25 to 30.75 needs pixels 10 to 30, so pw is 21.
        const int pw = int(std::ceil(screen.x + screen.w) - ox), ph = int(std::ceil(screen.y + screen.h) - oy);
        // Only the fraction of the position enters the key, so moving by whole pixels keeps it the
        // same. Tint is left out because it is applied to the copy.
        const SlicedSpriteCache::Key key{sprite.id(), screen.x - ox, screen.y - oy, screen.w, screen.h, s};
        SDL_Texture* picture = slices->Get(key, pw, ph, [&] {
            // The picture holds the sprite's own pixels; the tint goes on the copy.
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            // Copies colour and alpha unmixed; blending here would apply alpha once now and again
            // when the picture is drawn.
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
            drawSlices(screen.x - ox, screen.y - oy);
            // Direct draws of this texture rely on blending, so it is restored.
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        });
        // Without a picture, control falls through to drawing the slices directly.
        if (picture) {
            Tint(picture, tint, alpha);
            const SDL_Rect dst{int(ox), int(oy), pw, ph};
            SDL_RenderCopy(renderer, picture, nullptr, &dst);
            return;
        }
        // The callback may have reset the modulation to white, so the tint is set again.
        Tint(tex, tint, alpha);
    }
    drawSlices(screen.x, screen.y);
}

void RenderContext::DrawSpriteWorld(const Sprite& sprite, Vector3 position, Vector2 scale, Color tint,
                                    bool flipX) const {
    Vector2 size = sprite.WorldSize();
    float w = size.x * scale.x, h = size.y * scale.y;
    Vector2 pv = sprite.pivot();
    // Position marks the pivot and world y runs up, so the top edge lies (1 - pv.y) * h above it:
    // pivot 0.5, height 2 and y 3 put it at 4.
    Vector2 topLeft = WorldToScreen({position.x - pv.x * w, position.y + (1 - pv.y) * h});
    float k = WorldScale();
    // Borders of world sprites scale with the sprite.
    DrawSprite(sprite, {topLeft.x, topLeft.y, w * k, h * k}, tint, k / sprite.pixelsPerUnit(), flipX);
}

void RenderContext::DrawSpriteCanvas(const Sprite& sprite, RectF canvasRect, Color tint) const {
    DrawSprite(sprite, CanvasRectToScreen(canvasRect), tint);
}

void RenderContext::FillRect(RectF screen, Color color) const {
    if (record) {
        Mix{*record}(std::uint64_t{2})(screen)(color)(alpha);
        return;
    }
    if (!renderer) return;
    if (drawn) drawn->Add(screen);
    SDL_Color c = ToSdl(color, alpha);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_FRect r{screen.x, screen.y, screen.w, screen.h};
    SDL_RenderFillRectF(renderer, &r);
}

void RenderContext::FillCircle(Vector2 center, float radius, Color color) const {
    if (record) {
        Mix{*record}(std::uint64_t{3})(center)(radius)(color)(alpha);
        return;
    }
    if (!renderer || radius <= 0) return;
    if (drawn) drawn->Add({center.x - radius, center.y - radius, 2 * radius, 2 * radius});
    std::vector<SDL_Vertex> v;
    AddDisc(v, center, radius, ToSdl(color, alpha));
    // With no index list, SDL takes the vertices three at a time as triangles.
    SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void RenderContext::DrawPolyline(std::span<const Vector2> pts, float width, Color color, LineStyle style,
                                 float period) const {
    if (record) {
        Mix mix{*record};
        mix(std::uint64_t{4})(std::uint64_t(pts.size()))(width)(color)(std::uint64_t(style))(period)(alpha);
        for (Vector2 p : pts) mix(p);
        return;
    }
    if (!renderer || pts.empty() || width <= 0) return;
    SDL_Color col = ToSdl(color, alpha);
    std::vector<SDL_Vertex> v;
    float hw = width * 0.5f;
    // A period of half a pixel or less is drawn solid, which also keeps a zero period out of the
    // divisions below.
    if (style == LineStyle::Solid || period <= 0.5f) {
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) AddSegment(v, pts[i], pts[i + 1], hw, col);
        // Round joins and caps keep bends closed.
        for (auto& p : pts) AddDisc(v, p, hw, col);
    } else {
        // Dash k covers arc lengths [k period, k period + 60%]; dot k sits at k period + 50%.
        // Counting by whole periods keeps every loop bounded whatever the float rounding.
        // Only the part of each segment on the output is patterned.
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        // The margin keeps segments whose centre line is just outside the output but whose
        // thickness reaches in.
        RectF view{-width, -width, ow + 2 * width, oh + 2 * width};
        // Arc length carries over from segment to segment, so the pattern continues around bends
        // instead of restarting.
        double along = 0;
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            Vector2 a = pts[i], b = pts[i + 1];
            float len = (b - a).Magnitude();
            if (len < 1e-4f) continue;
            Vector2 dir = (b - a) * (1 / len);
            float t0, t1;
            if (ClipSegment(a, b, view, t0, t1)) {
                double from = along + double(t0) * len, to = along + double(t1) * len;
                // With period 10 and a visible stretch from 12 to 37, k runs from 1 to 3 and the
                // dashes cover 12-16, 20-26 and 30-36.
                long first = long(std::floor(from / period)), last = long(std::floor(to / period));
                for (long k = first; k <= last && k - first < 20000; ++k) {
                    double p0 = double(k) * period;
                    if (style == LineStyle::Dashed) {
                        double s0 = std::max(from, p0), s1 = std::min(to, p0 + period * 0.6);
                        if (s1 > s0) AddSegment(v, a + dir * float(s0 - along), a + dir * float(s1 - along), hw, col);
                    } else {
                        double at = p0 + period * 0.5;
                        // The half-open test gives a dot that falls on the joint of two segments
                        // to just one of them.
                        if (at >= from && at < to) AddDisc(v, a + dir * float(at - along), hw, col);
                    }
                }
            }
            along += len;
        }
    }
    // This happens when the visible parts fall in gaps or no segment reaches the output.
    if (v.empty()) return;
    if (drawn) {
        float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
        for (const SDL_Vertex& p : v) {
            x0 = std::min(x0, p.position.x);
            y0 = std::min(y0, p.position.y);
            x1 = std::max(x1, p.position.x);
            y1 = std::max(y1, p.position.y);
        }
        // The minimum of 1 keeps a flat extent from being ignored by Add.
        drawn->Add({x0, y0, std::max(x1 - x0, 1.0f), std::max(y1 - y0, 1.0f)});
    }
    SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void RenderContext::DrawTextCanvas(const std::string& richText, RectF canvasRect, const TextStyle& style) const {
    if (record) {
        // Canvas scale and viewport are hashed because they set the text's size and place; the
        // text renderer counts by its address.
        Mix{*record}(std::uint64_t{5})(richText)(canvasRect)(style.fontSize)(style.color)(std::uint64_t(style.align))(
            std::uint64_t(style.valign))(std::uint64_t{style.wrap})(std::uint64_t{style.bold})(style.lineSpacing)(
            alpha)(canvas.scale)(canvas.Viewport())(reinterpret_cast<std::uintptr_t>(text));
        return;
    }
    if (!renderer || !textures) return;
    if (drawn) {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        // The text's extent is not measured here, so the whole output is reported as touched.
        drawn->Add({0, 0, float(ow), float(oh)});
    }
    TextRenderer& t = text ? *text : TextRenderer::Shared();
    t.Draw(renderer, *textures, richText, CanvasRectToScreen(canvasRect), style, canvas.scale, alpha);
}

}  // namespace engine
