#pragma once
// A small software painter for sprites drawn from code: shapes are signed distance functions
// (negative inside, in pixels), filled with an anti-aliased edge or a soft shadow and composited
// over what is already painted. The result becomes a Sprite's RGBA surface.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/CanvasTransform.h"

struct SDL_Surface;

namespace engine {

struct Shape {
    std::function<float(Vector2)> distance;
    RectF box;  // pixels the shape can touch (before edge softening)

    static Shape Circle(Vector2 c, float r);
    static Shape Ellipse(Vector2 c, float rx, float ry);
    static Shape RoundRect(RectF r, float radius);
    // Pointy-top regular hexagon of circumradius R.
    static Shape Hexagon(Vector2 c, float R);
    static Shape Capsule(Vector2 a, Vector2 b, float r);
    // Convex or concave simple polygon.
    static Shape Polygon(std::vector<Vector2> pts);
    static Shape Ring(Vector2 c, float r, float thickness);

    Shape Union(const Shape& o) const;
    Shape Subtract(const Shape& o) const;
    Shape Intersect(const Shape& o) const;
    Shape Offset(float by) const;  // grows (positive) or shrinks the shape
};

class Painter {
public:
    Painter(int width, int height);
    int width() const { return _w; }
    int height() const { return _h; }

    void Fill(const Shape& s, Color c);
    // A blurred copy of the shape, `blur` pixels wide, shifted by `offset`.
    void Shadow(const Shape& s, Color c, float blur, Vector2 offset = {});
    // Vertical gradient inside the shape from `top` to `bottom` colour.
    void FillGradient(const Shape& s, Color top, Color bottom);
    // Multiplies the alpha of what is painted outside the shape by 0 (a mask).
    void ClipTo(const Shape& s);
    // How much of each pixel of a width x height painter a shape covers, row by row.
    struct Mask {
        int width = 0, height = 0;
        std::vector<float> coverage;
    };
    static Mask Coverage(int width, int height, const Shape& s);
    // ClipTo with a mask made once (many sprites clipped by one outline evaluate it once); a
    // mask made for another size is refused.
    void ClipTo(const Mask& mask);
    // Takes the pixels as a new RGBA32 surface.
    SDL_Surface* ToSurface() const;

private:
    void Blend(int x, int y, Color c, float coverage);
    template <class F>
    void Cover(const Shape& s, float pad, F&& f);
    int _w, _h;
    std::vector<Color> _px;  // premultiplied
};

}  // namespace engine
