#pragma once
// What a Drawable receives: the SDL renderer, the layer being drawn, the transforms (world ->
// canvas through the camera, canvas -> output pixels through the letterbox), the alpha of the
// enclosing canvas groups, and helpers that draw sprites, rectangles, lines and text in any of
// those spaces. Drawables should draw through the helpers; `renderer` is there for anything
// else (then apply `alpha` yourself).
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasTransform.h"
#include "engine/render/Drawable.h"
#include "engine/render/TextStyle.h"

struct SDL_Renderer;

namespace engine {

class SlicedSpriteCache;
class Sprite;
class TextureCache;
class TextRenderer;

enum class LineStyle { Solid, Dashed, Dotted };

struct RenderContext {
    SDL_Renderer* renderer = nullptr;
    RenderLayer layer = RenderLayer::World;
    CanvasTransform canvas;
    CameraView camera;
    float alpha = 1;
    TextureCache* textures = nullptr;
    TextRenderer* text = nullptr;
    // When set, 9-slice sprites are drawn from pictures at their output size (see there).
    SlicedSpriteCache* slices = nullptr;
    // When set, the drawing helpers draw nothing and mix what they were asked to draw into this
    // hash instead: the renderer compares it with the last frame's to skip unchanged frames.
    std::uint64_t* record = nullptr;
    // When set, the drawing helpers widen it by the output pixels of what they draw (whole
    // pixels, a pixel beyond each edge); text, which may run past its rectangle, widens it to the
    // whole output. The renderer uses it to copy only the drawn part of its static layer.
    struct Bounds {
        bool any = false;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1)
        void Add(RectF screen);
    };
    Bounds* drawn = nullptr;

    // --- conversions to output pixels
    Vector2 WorldToScreen(Vector2 world) const { return canvas.CanvasToScreen(camera.WorldToCanvas(world)); }
    Vector2 ScreenToWorld(Vector2 screen) const { return camera.CanvasToWorld(canvas.ScreenToCanvas(screen)); }
    // Output pixels per world unit.
    float WorldScale() const { return camera.PixelsPerUnit() * canvas.scale; }
    Vector2 CanvasToScreen(Vector2 p) const { return canvas.CanvasToScreen(p); }
    RectF CanvasRectToScreen(RectF r) const { return canvas.CanvasRectToScreen(r); }

    // --- drawing (tint alpha is multiplied by `alpha`)
    // Stretches a sprite over an output rectangle; a sprite with a border is drawn as 9 slices
    // whose corners are `borderScale` output pixels per sprite pixel (canvas scale by default).
    void DrawSprite(const Sprite& sprite, RectF screen, Color tint = {}, float borderScale = -1,
                    bool flipX = false) const;
    // Places a sprite in the world by its pivot at `position`, at its world size times `scale`.
    void DrawSpriteWorld(const Sprite& sprite, Vector3 position, Vector2 scale = {1, 1}, Color tint = {},
                         bool flipX = false) const;
    void DrawSpriteCanvas(const Sprite& sprite, RectF canvasRect, Color tint = {}) const;
    void FillRect(RectF screen, Color color) const;
    void FillRectCanvas(RectF canvasRect, Color color) const { FillRect(CanvasRectToScreen(canvasRect), color); }
    void FillCircle(Vector2 screenCenter, float radius, Color color) const;
    // A thick polyline through output-pixel points; dashes and dots repeat every `period` pixels.
    void DrawPolyline(std::span<const Vector2> screenPoints, float width, Color color,
                      LineStyle style = LineStyle::Solid, float period = 0) const;
    // Rich text (colour tags) laid out inside a canvas rectangle.
    void DrawTextCanvas(const std::string& richText, RectF canvasRect, const TextStyle& style) const;
};

}  // namespace engine
