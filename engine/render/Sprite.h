#pragma once
// A picture drawn from code: RGBA pixels in an SDL surface, its size in world units
// (pixelsPerUnit), the pivot it is placed by, and an optional 9-slice border that keeps the
// corners of panels and buttons unscaled when they are stretched. Sprites are shared, immutable
// once built, and turned into textures per renderer by the TextureCache.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace engine {

// The pixel at (x, y) of a 32-bit surface as 0xRRGGBBAA; 0 outside it or without a surface.
std::uint32_t SurfacePixelAt(const SDL_Surface* surface, int x, int y);

struct SpriteBorder {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Any() const { return left || top || right || bottom; }
};

class Sprite {
public:
    // Paints the same pixels again as a new surface (the built-in art keeps its recipe).
    using Repaint = std::function<SDL_Surface*()>;
    // Takes ownership of an RGBA32 surface. With `repaint`, the pixels may be let go once a
    // renderer holds them as a texture (ReleasePixels) and are painted again when next read.
    Sprite(std::string name, SDL_Surface* surface, float pixelsPerUnit = 100, Vector2 pivot = {0.5f, 0.5f},
           SpriteBorder border = {}, Repaint repaint = {});
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& name() const { return _name; }
    // The pixels, painted again first when they were let go.
    SDL_Surface* surface() const;
    // Frees the pixels when they can be painted again (a texture holds them); no-op otherwise.
    void ReleasePixels() const;
    int width() const;
    int height() const;
    float pixelsPerUnit() const { return _ppu; }
    // Pivot in [0,1] of the width and height, measured from the bottom left (y up, as in the world).
    Vector2 pivot() const { return _pivot; }
    const SpriteBorder& border() const { return _border; }
    // Size in world units when drawn at scale 1.
    Vector2 WorldSize() const { return {width() / _ppu, height() / _ppu}; }
    // Unique per sprite ever made; keys the texture caches.
    std::uint64_t id() const { return _id; }
    // Reads one pixel as 0xRRGGBBAA (tests, hit tests on shapes).
    std::uint32_t PixelAt(int x, int y) const;

private:
    std::string _name;
    // Let go and painted again without changing the picture.
    mutable SDL_Surface* _surface;
    int _w = 0, _h = 0;
    Repaint _repaint;
    float _ppu;
    Vector2 _pivot;
    SpriteBorder _border;
    std::uint64_t _id;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
