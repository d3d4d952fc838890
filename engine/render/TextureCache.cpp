/*
 * Turns surfaces into SDL textures and owns them until they expire or the cache is cleared. Sprite
 * textures stay until Clear, while keyed ones carry the frame of their last use, which ForKey
 * refreshes and EndFrame checks. EndFrame has to run once per frame for that ageing to work. The
 * cache must be destroyed before its SDL renderer, since its destructor frees textures of that
 * renderer.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include "engine/render/Sprite.h"

namespace engine {

TextureCache::TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {
    // A software renderer's textures are surfaces of its own too, but screenshots make a new
    // one each time: sprites keep their pixels for them rather than paint them again.
    SDL_RendererInfo info{};
    _releaseSpritePixels =
        renderer && SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
}

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
    for (auto& [id, t] : _sprites)
        if (t) SDL_DestroyTexture(t);
    for (auto& [k, t] : _keyed)
        if (t.tex) SDL_DestroyTexture(t.tex);
    _sprites.clear();
    _keyed.clear();
}

SDL_Texture* TextureCache::ForSprite(const Sprite& sprite) {
    if (auto it = _sprites.find(sprite.id()); it != _sprites.end()) return it->second;
    SDL_Texture* t = sprite.surface() ? SDL_CreateTextureFromSurface(_renderer, sprite.surface()) : nullptr;
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (t && _releaseSpritePixels) sprite.ReleasePixels();
    // A failure is stored as null and not tried again until Clear.
    _sprites[sprite.id()] = t;
    return t;
}

SDL_Texture* TextureCache::Insert(const std::string& key, SDL_Surface* surface, int* w, int* h) {
    *w = *h = 0;
    if (!surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(_renderer, surface);
    *w = surface->w;
    *h = surface->h;
    SDL_FreeSurface(surface);
    // Nothing is stored on failure, so the next ForKey builds the surface again.
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    _keyed[key] = {t, *w, *h, _frame};
    return t;
}

void TextureCache::EndFrame() {
    ++_frame;
    for (auto it = _keyed.begin(); it != _keyed.end();) {
        // A texture last used in frame 10 survives until the counter reaches 130 and is freed at
        // 131.
        if (_frame - it->second.lastUse > 120) {
            SDL_DestroyTexture(it->second.tex);
            it = _keyed.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
