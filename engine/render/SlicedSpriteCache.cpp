/*
 * Keeps textures of sliced sprites at their output size, looked up by sprite and placement. Get
 * either returns a picture or null, and null means the caller draws the slices itself in that
 * frame. EndFrame advances the frame counter that both the making and the freeing of pictures
 * depend on, so it has to run once per drawn frame.
 */
#include "engine/render/SlicedSpriteCache.h"

#include <SDL.h>

#include <cstring>

namespace engine {

namespace {
// Pictures larger than this are drawn directly: a full-screen panel gains little and costs a
// texture of the screen's size.
constexpr long kMaxPicturePixels = 1024L * 1024L;
// Frames a picture is kept without use.
constexpr long kKeepFrames = 120;
}  // namespace

std::size_t SlicedSpriteCache::KeyHash::operator()(const Key& k) const {
    std::uint64_t h = 0xCBF29CE484222325ull ^ k.sprite;
    for (float f : {k.fracX, k.fracY, k.w, k.h, k.borderScale}) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 0x100000001B3ull;
    }
    return std::size_t(h);
}

SlicedSpriteCache::~SlicedSpriteCache() {
    for (auto& [k, e] : _pictures)
        if (e.tex) SDL_DestroyTexture(e.tex);
}

SDL_Texture* SlicedSpriteCache::Get(const Key& key, int w, int h, const std::function<void()>& drawSlices) {
    if (_unsupported || !_renderer || w <= 0 || h <= 0 || long(w) * h > kMaxPicturePixels) return nullptr;
    auto [it, fresh] = _pictures.try_emplace(key);
    Entry& e = it->second;
    // First asked for in frame 10, a key gets null; asked again in frame 11, 10 >= 11 - 1 holds
    // and the picture is made. Asked again only in frame 12, it starts over. A repeat within the
    // same frame counts too.
    const bool seenLastFrame = !fresh && e.lastUse >= _frame - 1;
    e.lastUse = _frame;
    if (e.tex) return e.tex;
    if (!seenLastFrame) return nullptr;

    SDL_Texture* tex = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!tex) {
        // Remembered for the cache's lifetime, so a renderer without target textures is not tried
        // again for each sprite.
        _unsupported = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    // Drawn in the middle of a frame: the target and the clip are put back as they were.
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    const bool clipped = SDL_RenderIsClipEnabled(_renderer) == SDL_TRUE;
    SDL_Rect clip{};
    SDL_RenderGetClipRect(_renderer, &clip);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(_renderer, &r, &g, &b, &a);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(_renderer, &blend);
    if (SDL_SetRenderTarget(_renderer, tex) != 0) {
        SDL_DestroyTexture(tex);
        _unsupported = true;
        return nullptr;
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    // Without blending, the slices' surroundings start as fully transparent pixels, which the
    // later blended copy leaves unseen.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    drawSlices();
    SDL_SetRenderTarget(_renderer, previous);
    SDL_RenderSetClipRect(_renderer, clipped ? &clip : nullptr);
    SDL_SetRenderDrawColor(_renderer, r, g, b, a);
    SDL_SetRenderDrawBlendMode(_renderer, blend);
    e.tex = tex;
    ++_draws;
    return tex;
}

void SlicedSpriteCache::EndFrame() {
    ++_frame;
    for (auto it = _pictures.begin(); it != _pictures.end();) {
        // A picture last used in frame 0 survives frame 120 and goes when the counter reaches 121.
        // Entries that never got a texture expire the same way.
        if (_frame - it->second.lastUse > kKeepFrames) {
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            it = _pictures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
