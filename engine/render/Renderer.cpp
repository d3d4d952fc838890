/*
 * Turns a scene into pixels through SDL, for a window or an in-memory surface. A frame starts by
 * gathering output size, camera and context; a tree walk then yields two lists of items, each
 * carrying the alpha and clip inherited from its ancestors. Those lists can be hashed to skip an
 * unchanged frame. Otherwise the leading static world items come from a cached texture, the
 * remaining world items go over it and the interface goes on top. The hashes, the texture and its
 * validity flags persist in the Renderer between frames.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Sprite.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextRenderer.h"

namespace engine {

namespace {

// Writes the overlap to `out` even when it returns false, with the size clamped to zero;
// rectangles that merely touch count as disjoint. The inputs are copies, so `out` may be the
// variable passed as `a`, as Walk does. Example: x 0 to 10 against x 8 to 18 gives x 8, width 2.
bool Intersect(RectF a, RectF b, RectF& out) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    out = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    return x1 > x0 && y1 > y0;
}

// Both layers in one walk: each component is asked once a frame what it is.
void Walk(const GameObject& obj, float alpha, bool clipped, RectF clip, std::vector<Renderer::Item>& world,
          std::vector<Renderer::Item>& ui) {
    if (!obj.activeSelf()) return;
    // Alpha and clip are settled over the whole component list before a drawable is collected, so
    // their order on the object makes no difference. Both are by-value parameters: the result
    // reaches this object's drawables and its children, not its siblings. A factor of 0.5 inside a
    // parent's 0.5 gives 0.25.
    for (auto& c : obj.components()) {
        if (!c->IsAlive() || !c->enabled()) continue;
        if (auto* a = dynamic_cast<RenderAlpha*>(c.get())) alpha *= Clamp01(a->RenderAlphaFactor());
        if (auto* k = dynamic_cast<RenderClip*>(c.get())) {
            RectF r;
            if (k->RenderClipRect(r)) {
                // A nested clip can only shrink the area. An empty overlap stays a zero-sized
                // clip; it does not turn into "no clip".
                if (clipped)
                    Intersect(clip, r, clip);
                else
                    clip = r;
                clipped = true;
            }
        }
    }
    for (auto& c : obj.components()) {
        if (!c->IsAlive() || !c->enabled()) continue;
        if (auto* d = dynamic_cast<Drawable*>(c.get()))
            (d->Layer() == RenderLayer::World ? world : ui).push_back({d, alpha, clipped, clip});
    }
    for (auto& ch : obj.children()) Walk(*ch, alpha, clipped, clip, world, ui);
}

// Stable, so items of equal order keep the order of the walk: a parent before its children, an
// earlier sibling before a later one.
void SortByOrder(std::vector<Renderer::Item>& items) {
    std::stable_sort(items.begin(), items.end(), [](const Renderer::Item& a, const Renderer::Item& b) {
        return a.drawable->SortingOrder() < b.drawable->SortingOrder();
    });
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer) : _renderer(renderer), _textures(renderer), _pictures(renderer) {
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        slicedPictures = false;
}

// The SDL renderer must still exist here: destroying it frees its textures too, which would leave
// `_static` dangling.
Renderer::~Renderer() {
    if (_static) SDL_DestroyTexture(_static);
}

namespace {
// A running hash in the FNV-1a manner, fed 64-bit words instead of bytes. The order of the calls
// counts, so the readers of a key must add their values in a fixed order. Floats enter by their
// bits, so 0 and -0 are different input.
struct KeyHash {
    std::uint64_t h = 0xCBF29CE484222325ull;
    void Add(std::uint64_t v) { h = (h ^ v) * 0x100000001B3ull; }
    void Add(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Add(std::uint64_t{bits});
    }
    void Add(Color c) {
        for (float f : {c.r, c.g, c.b, c.a}) Add(f);
    }
    void Add(RectF r) {
        for (float f : {r.x, r.y, r.w, r.h}) Add(f);
    }
};
}  // namespace

void Renderer::CollectLayers(const Scene& scene, std::vector<Item>& world, std::vector<Item>& ui) {
    world.clear();
    ui.clear();
    for (auto& r : scene.roots()) Walk(*r, 1.0f, false, {}, world, ui);
    SortByOrder(world);
    SortByOrder(ui);
}

CanvasTransform Renderer::Canvas() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return CanvasTransform::Fit(float(w), float(h));
}

// What one frame draws with: the output, the camera's view and the context handed to drawables.
struct Renderer::Frame {
    CanvasTransform canvas;
    Color bg;
    RenderContext ctx;
    RectF vp;      // the canvas on the output
    SDL_Rect vpi;  // the same, in whole pixels
    int w = 0, h = 0;
};

namespace {
// The output, the camera and the colours under everything: part of both caches' keys.
void AddView(KeyHash& k, int w, int h, const CameraView& camera, Color bg, Color letterbox) {
    // Width in the high half, height in the low half, so 540 x 960 and 960 x 540 differ. The
    // 32-bit cast keeps a sign extension out of the width's half.
    k.Add(std::uint64_t(w) << 32 | std::uint32_t(h));
    k.Add(camera.center.x);
    k.Add(camera.center.y);
    k.Add(camera.orthographicSize);
    k.Add(bg);
    k.Add(letterbox);
}
}  // namespace

Renderer::Frame Renderer::BeginFrame(const Scene& scene) {
    Frame f;
    f.canvas = Canvas();
    Camera* cam = Camera::Main(&scene);
    f.bg = cam ? cam->backgroundColor : Color::Hex(0x2E3A48);

    f.ctx.renderer = _renderer;
    f.ctx.canvas = f.canvas;
    // A scene without a main camera still renders, with a default view and the fallback colour
    // above. `record` and `drawn` stay null here, so this context really draws.
    f.ctx.camera = cam ? cam->View() : CameraView{};
    f.ctx.textures = &_textures;
    f.ctx.text = &TextRenderer::Shared();
    f.ctx.slices = slicedPictures ? &_pictures : nullptr;

    f.vp = f.canvas.Viewport();
    f.vpi = {int(std::floor(f.vp.x)), int(std::floor(f.vp.y)), int(std::ceil(f.vp.w)), int(std::ceil(f.vp.h))};
    SDL_GetRendererOutputSize(_renderer, &f.w, &f.h);
    return f;
}

void Renderer::DrawItem(Frame& f, const Item& item) {
    // An item without a clip of its own is still held to the canvas, which keeps it from painting
    // over the bars.
    SDL_Rect clip = f.vpi;
    if (item.clipped) {
        RectF c = f.canvas.CanvasRectToScreen(item.clip);
        RectF both;
        if (!Intersect(f.vp, c, both)) return;
        clip = {int(std::floor(both.x)), int(std::floor(both.y)), int(std::ceil(both.w)), int(std::ceil(both.h))};
    }
    SDL_RenderSetClipRect(_renderer, &clip);
    f.ctx.alpha = item.alpha;
    if (f.ctx.alpha <= 0) return;
    item.drawable->Draw(f.ctx);
}

// The background under everything. A clear costs a rasteriser next to nothing, a filled
// rectangle as much as any other pixels: clear to the camera's colour and fill only the bars.
void Renderer::ClearAndFill(const Frame& f) {
    const int w = f.w, h = f.h;
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, Uint8(f.bg.r * 255), Uint8(f.bg.g * 255), Uint8(f.bg.b * 255), 255);
    SDL_RenderClear(_renderer);
    // The upper bounds are clamped from the lower ones, so no bar gets a negative size. Example: a
    // canvas at x 230, 540 wide, filling the height of a 1000 x 960 output gives empty top and
    // bottom bars, which are skipped, and side bars of 230 pixels from x 0 and x 770.
    const int vx0 = std::clamp(f.vpi.x, 0, w), vy0 = std::clamp(f.vpi.y, 0, h);
    const int vx1 = std::clamp(f.vpi.x + f.vpi.w, vx0, w), vy1 = std::clamp(f.vpi.y + f.vpi.h, vy0, h);
    const SDL_Rect bars[4] = {
        {0, 0, w, vy0}, {0, vy1, w, h - vy1}, {0, vy0, vx0, vy1 - vy0}, {vx1, vy0, w - vx1, vy1 - vy0}};
    SDL_SetRenderDrawColor(_renderer, Uint8(letterboxColor.r * 255), Uint8(letterboxColor.g * 255),
                           Uint8(letterboxColor.b * 255), 255);
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(_renderer, &bar);
}

bool Renderer::SameAsLastFrame(const Frame& f, const std::vector<Item>& world, const std::vector<Item>& ui) {
    // Everything the frame would draw, as the helpers are asked for it.
    KeyHash frame;
    AddView(frame, f.w, f.h, f.ctx.camera, f.bg, letterboxColor);
    RenderContext rec = f.ctx;
    // The helpers mix into the same running hash as the lines below, so recorded drawing and item
    // data keep their relative order. A drawable recorded here may have Draw called again in the
    // same frame, when the hash turns out to differ.
    rec.record = &frame.h;
    for (RenderLayer layer : {RenderLayer::World, RenderLayer::Interface}) {
        rec.layer = layer;
        frame.Add(std::uint64_t(layer) + 7);
        for (auto& item : layer == RenderLayer::World ? world : ui) {
            frame.Add(reinterpret_cast<std::uintptr_t>(item.drawable));
            frame.Add(item.alpha);
            frame.Add(std::uint64_t{item.clipped});
            if (item.clipped) frame.Add(item.clip);
            std::uint64_t v = 0;
            // A static item is represented by its version alone and is not asked to draw, so a
            // change in its look shows up here only through a new version, alpha or clip. An item
            // with alpha 0 that is not static adds its identity and state but no drawing.
            if (item.drawable->StaticVersion(v)) {
                frame.Add(v);
            } else if (item.alpha > 0) {
                rec.alpha = item.alpha;
                item.drawable->Draw(rec);
            }
        }
    }
    // The stored hash moves on only when the frame is going to be drawn, so a run of skipped
    // frames keeps comparing with the last drawn one.
    if (_frameValid && frame.h == _frameHash) return true;
    _frameHash = frame.h;
    _frameValid = true;
    return false;
}

// The static run at the bottom of the world: drawn with the clear into a texture of the
// output's size, which then stands for all of it until something in it changes.
std::size_t Renderer::DrawStaticRun(Frame& f, const std::vector<Item>& world) {
    const int w = f.w, h = f.h;
    std::size_t first = 0;
    KeyHash key;
    if (cacheStaticLayer && !_staticUnsupported) {
        // The run ends at the first item that is not static, since later ones may overlap it and
        // must be drawn after it. With static, static, moving, static the result is 2, and the
        // last two items are drawn directly each time.
        for (; first < world.size(); ++first) {
            std::uint64_t v = 0;
            if (!world[first].drawable->StaticVersion(v)) break;
            key.Add(reinterpret_cast<std::uintptr_t>(world[first].drawable));
            key.Add(v);
            key.Add(world[first].alpha);
            key.Add(std::uint64_t{world[first].clipped});
            if (world[first].clipped) key.Add(world[first].clip);
        }
    }
    if (first == 0) return 0;
    AddView(key, w, h, f.ctx.camera, f.bg, letterboxColor);
    if (!_static || _staticW != w || _staticH != h) {
        if (_static) SDL_DestroyTexture(_static);
        _static = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        _staticW = w;
        _staticH = h;
        _staticValid = false;
        if (!_static) _staticUnsupported = true;  // no target textures: draw every frame
        // Copied one to one: no filtering, which a software rasteriser pays for per pixel.
        if (_static) SDL_SetTextureScaleMode(_static, SDL_ScaleModeNearest);
    }
    // Painted again when the key differs or the texture is new. The key covers the items with
    // their versions, alphas and clips, plus the view, so a camera move repaints it as well.
    if (_static && (!_staticValid || _staticKey != key.h)) {
        if (SDL_SetRenderTarget(_renderer, _static) == 0) {
            ClearAndFill(f);
            RenderContext::Bounds drawn;
            // `drawn` points at a local, so it is cleared again before this block ends; later
            // drawing through the same context would otherwise write to a dead object.
            f.ctx.drawn = &drawn;
            for (std::size_t i = 0; i < first; ++i) DrawItem(f, world[i]);
            f.ctx.drawn = nullptr;
            SDL_SetRenderTarget(_renderer, nullptr);
            // Outside what the layer drew the texture holds only the background.
            const int x0 = std::clamp(drawn.x0, 0, w), y0 = std::clamp(drawn.y0, 0, h);
            const int x1 = std::clamp(drawn.x1, x0, w), y1 = std::clamp(drawn.y1, y0, h);
            _staticDrawn = {x0, y0, drawn.any ? x1 - x0 : 0, drawn.any ? y1 - y0 : 0};
            _staticKey = key.h;
            _staticValid = true;
            ++_staticDraws;
        } else {
            _staticUnsupported = true;
        }
    }
    // Returning 0 tells RenderFrame to clear the output and draw the run item by item.
    // `_staticUnsupported` is not reset, so after one failure later frames skip the cache at once.
    if (!_static || !_staticValid || _staticUnsupported) return 0;
    // The drawn part is copied over the background, which is cleared: each pixel is
    // written once, and only the drawn ones are textured.
    const SDL_Rect d{_staticDrawn.x, _staticDrawn.y, _staticDrawn.w, _staticDrawn.h};
    // When the drawn part covers the whole output, the copy overwrites each pixel and the clear
    // would be wasted.
    if (d.w < w || d.h < h) ClearAndFill(f);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetTextureBlendMode(_static, SDL_BLENDMODE_NONE);
    if (d.w > 0 && d.h > 0) SDL_RenderCopy(_renderer, _static, &d, &d);
    return first;
}

void Renderer::RenderFrame(const Scene& scene) {
    if (!_renderer) return;
    Frame f = BeginFrame(scene);
    std::vector<Item> world, ui;
    CollectLayers(scene, world, ui);
    // With skipping off the hash is neither computed nor stored. A skipped frame returns before
    // the caches' EndFrame calls, so it does not count as a frame for them.
    if (skipUnchangedFrames && SameAsLastFrame(f, world, ui)) {
        _lastDrawn = false;
        return;
    }
    _lastDrawn = true;

    f.ctx.layer = RenderLayer::World;
    std::size_t first = DrawStaticRun(f, world);
    // Without the cached run the frame starts from the bare background.
    if (first == 0) ClearAndFill(f);
    for (std::size_t i = first; i < world.size(); ++i) DrawItem(f, world[i]);
    f.ctx.layer = RenderLayer::Interface;
    for (auto& item : ui) DrawItem(f, item);
    SDL_RenderSetClipRect(_renderer, nullptr);
    _textures.EndFrame();
    _pictures.EndFrame();
}

// On failure `_renderer` stays null and `_error` holds SDL's message; RenderFrame then does
// nothing. Sizes below 1 are raised to 1.
OffscreenRenderer::OffscreenRenderer(int width, int height) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!_surface) {
        _error = SDL_GetError();
        return;
    }
    _sdl = SDL_CreateSoftwareRenderer(_surface);
    if (!_sdl) {
        _error = SDL_GetError();
        return;
    }
    _renderer = std::make_unique<Renderer>(_sdl);
}

OffscreenRenderer::~OffscreenRenderer() {
    // Released from the user to the used: the Renderer frees its textures while the SDL renderer
    // exists, and that one goes before the surface it draws into.
    _renderer.reset();
    if (_sdl) SDL_DestroyRenderer(_sdl);
    if (_surface) SDL_FreeSurface(_surface);
}

void OffscreenRenderer::RenderFrame(const Scene& scene) {
    if (!_renderer) return;
    _renderer->RenderFrame(scene);
    // SDL may queue draw calls; presenting flushes them, so the surface holds the finished frame
    // for PixelAt and SavePng.
    SDL_RenderPresent(_sdl);
}

std::uint32_t OffscreenRenderer::PixelAt(int x, int y) const { return SurfacePixelAt(_surface, x, y); }

bool OffscreenRenderer::SavePng(const std::string& path, std::string* error) const {
    auto fail = [&](const std::string& m) {
        if (error) *error = m;
        return false;
    };
    if (!_surface) return fail("no surface: " + _error);
    if (path.empty()) return fail("no file name given");
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent and means the current folder, so it skips this check.
    // The `ec` overload reports a failed lookup as false instead of throwing.
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
        return fail("no such folder: " + parent.string());
    // libpng straight from the RGBA32 pixels: the start loads no image-format library for it.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(_surface->w);
    image.height = png_uint_32(_surface->h);
    image.format = PNG_FORMAT_RGBA;
    // libpng counts the row stride in components; with 8-bit channels that equals SDL's pitch in
    // bytes.
    if (!png_image_write_to_file(&image, path.c_str(), 0, _surface->pixels, _surface->pitch, nullptr))
        return fail(std::string("cannot write PNG: ") + image.message);
    return true;
}

bool SaveScreenshot(const std::string& path, std::string* error, const Scene* scene, int width, int height) {
    if (!scene) scene = Scene::Current();
    if (!scene) {
        if (error) *error = "no scene to render";
        return false;
    }
    OffscreenRenderer off(width, height);
    if (!off.ok()) {
        if (error) *error = "cannot create the software renderer: " + off.error();
        return false;
    }
    off.RenderFrame(*scene);
    return off.SavePng(path, error);
}

}  // namespace engine
