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
// A drawable whose pixels depend only on the camera, the output size and a version number it
// reports (tile maps) may say so through StaticVersion: the renderer then draws the run of such
// drawables at the bottom of the world layer once into a texture and reuses it while no version,
// the camera or the output changes.
//
// Two more mixins let interface components shape what their subtree draws: a RenderAlpha
// multiplies the alpha of every drawable on its object and below (canvas groups), a RenderClip
// limits it to a canvas rectangle (scroll view masks).
#include <cstdint>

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
    // Sets a number that changes whenever what Draw draws changes (for a fixed camera and
    // output) and returns true; false (the default) when the drawable must be drawn every frame.
    virtual bool StaticVersion(std::uint64_t& /*version*/) { return false; }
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
