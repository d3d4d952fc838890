#pragma once
// Draws a scene's frame with one SDL renderer (a window's, or a software renderer into a
// surface). It walks the object tree (see Drawable.h for the order), clears to the main
// camera's background colour, draws the world layer through the camera and the interface layer
// through the letterbox transform, then paints the bars outside the canvas.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/CanvasTransform.h"
#include "engine/render/Drawable.h"
#include "engine/render/TextureCache.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Scene;
class TextRenderer;

class Renderer {
public:
    // The SDL renderer is not owned.
    explicit Renderer(SDL_Renderer* renderer);

    struct Item {
        Drawable* drawable;
        float alpha;
        bool clipped;
        RectF clip;  // canvas pixels
    };
    // The drawables of one layer in drawing order.
    static std::vector<Item> Collect(const Scene& scene, RenderLayer layer);

    void RenderFrame(const Scene& scene);
    // What RenderFrame uses for the output size and the letterbox.
    CanvasTransform Canvas() const;

    SDL_Renderer* sdl() const { return _renderer; }
    TextureCache& textures() { return _textures; }
    Color letterboxColor = Color::Hex(0x1B222B);

private:
    SDL_Renderer* _renderer;
    TextureCache _textures;
};

// A software renderer drawing into an RGBA surface of a given size (headless runs, screenshots).
class OffscreenRenderer {
public:
    OffscreenRenderer(int width = 540, int height = 960);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool ok() const { return _sdl != nullptr; }
    const std::string& error() const { return _error; }
    void RenderFrame(const Scene& scene);
    SDL_Surface* surface() const { return _surface; }
    Renderer* renderer() { return _renderer.get(); }
    // 0xRRGGBBAA of one output pixel.
    std::uint32_t PixelAt(int x, int y) const;
    // Writes the surface as PNG; false with a message on failure.
    bool SavePng(const std::string& path, std::string* error = nullptr) const;

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _sdl = nullptr;
    std::unique_ptr<Renderer> _renderer;
    std::string _error;
};

// Renders the scene (the current one when null) headless at width x height and writes a PNG.
bool SaveScreenshot(const std::string& path, std::string* error = nullptr, const Scene* scene = nullptr,
                    int width = 540, int height = 960);

}  // namespace engine
