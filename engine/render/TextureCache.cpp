#include "engine/render/TextureCache.h"

#include <SDL.h>

#include "engine/render/Sprite.h"

namespace engine {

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
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    _keyed[key] = {t, *w, *h, _frame};
    return t;
}

void TextureCache::EndFrame() {
    ++_frame;
    for (auto it = _keyed.begin(); it != _keyed.end();) {
        if (_frame - it->second.lastUse > 120) {
            SDL_DestroyTexture(it->second.tex);
            it = _keyed.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
