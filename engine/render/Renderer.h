#pragma once
// Draws a scene's frame with one SDL renderer (a window's, or a software renderer into a
// surface). It walks the object tree (see Drawable.h for the order), clears to the main
// camera's background colour, draws the world layer through the camera and the interface layer
// through the letterbox transform, then paints the bars outside the canvas.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/CanvasTransform.h"
#include "engine/render/Drawable.h"
#include "engine/render/SlicedSpriteCache.h"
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
    // The drawables of both layers, each in drawing order, from one walk of the scene.
    static void CollectLayers(const Scene& scene, std::vector<Item>& world, std::vector<Item>& ui);

    void RenderFrame(const Scene& scene);
    // What RenderFrame uses for the output size and the letterbox.
    CanvasTransform Canvas() const;

    SDL_Renderer* sdl() const { return _renderer; }
    TextureCache& textures() { return _textures; }
    Color letterboxColor = Color::Hex(0x1B222B);
    // Draws the static run at the bottom of the world layer (see Drawable::StaticVersion) into a
    // texture once and reuses it; off draws everything every frame. The pixels are the same.
    bool cacheStaticLayer = true;
    // Times the static layer was drawn into its texture (tests, benchmarks).
    long staticLayerDraws() const { return _staticDraws; }
    // Draws 9-slice sprites from pictures at their output size (SlicedSpriteCache): on by default
    // for a window's renderer, where filtering is dear, off for a software one, which draws the
    // slices as cheaply. The pictures match within a step of a colour channel.
    bool slicedPictures = true;
    const SlicedSpriteCache& pictures() const { return _pictures; }
    // When on, a frame that would draw exactly what the last drawn frame drew is not drawn
    // (a window then keeps showing the last one and need not present). Off by default.
    bool skipUnchangedFrames = false;
    // Whether the last RenderFrame drew (false: skipped as unchanged).
    bool lastFrameDrawn() const { return _lastDrawn; }
    // The next frame is drawn whatever it holds (the window was exposed or resized).
    void Invalidate() { _frameValid = false; }

    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

private:
    struct Frame;
    Frame BeginFrame(const Scene& scene);
    void DrawItem(Frame& f, const Item& item);
    void ClearAndFill(const Frame& f);
    // The unchanged-frame signature: true when this frame would draw what the last drawn one did.
    bool SameAsLastFrame(const Frame& f, const std::vector<Item>& world, const std::vector<Item>& ui);
    // Draws the leading static run of the world from its texture (painting it first when it
    // changed) over the background; returns how many items it stood for, 0 when not cached.
    std::size_t DrawStaticRun(Frame& f, const std::vector<Item>& world);

    SDL_Renderer* _renderer;
    TextureCache _textures;
    SlicedSpriteCache _pictures;
    struct SDL_Texture* _static = nullptr;
    int _staticW = 0, _staticH = 0;
    std::uint64_t _staticKey = 0;
    // The part of the texture the static layer drew on (output pixels).
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } _staticDrawn;
    bool _staticValid = false;
    bool _staticUnsupported = false;
    long _staticDraws = 0;
    std::uint64_t _frameHash = 0;
    bool _frameValid = false;
    bool _lastDrawn = false;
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
