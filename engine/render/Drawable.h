#pragma once
// What the renderer draws. A component that shows something also derives from Drawable (a
// mixin beside Component) and draws itself in Draw, through the RenderContext's helpers.
//
//   class Image : public engine::Component, public engine::Drawable {
//       engine::RenderLayer Layer() const override { return engine::RenderLayer::Interface; }
//       void Draw(engine::RenderContext& ctx) override { ctx.DrawSpriteCanvas(*sprite, rect, color); }
//   };
//
// Each frame the renderer walks the scene tree in hierarchy order (parents before children,
// siblings in order), skipping inactive objects and disabled components, and collects the
// drawables. It draws the world layer first (through the main camera), then the interface layer
// (canvas pixels) on top. Within a layer drawables are sorted by SortingOrder, stably, so equal
// orders keep hierarchy order.
//
// Two more mixins let interface components shape what their subtree draws: a RenderAlpha
// multiplies the alpha of every drawable on its object and below (canvas groups), a RenderClip
// limits it to a canvas rectangle (scroll view masks).
namespace engine {

struct RenderContext;
struct RectF;

enum class RenderLayer { World, Interface };

class Drawable {
public:
    virtual ~Drawable() = default;
    virtual RenderLayer Layer() const = 0;
    virtual void Draw(RenderContext& ctx) = 0;
    virtual int SortingOrder() const { return 0; }
};

class RenderAlpha {
public:
    virtual ~RenderAlpha() = default;
    // In [0, 1]; applies to this object's drawables and its descendants'.
    virtual float RenderAlphaFactor() const = 0;
};

class RenderClip {
public:
    virtual ~RenderClip() = default;
    // Sets the clip rectangle in canvas pixels and returns true, or returns false for no clip.
    virtual bool RenderClipRect(RectF& canvasRect) const = 0;
};

}  // namespace engine
