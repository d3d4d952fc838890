#pragma once
// Textures of one SDL renderer: one per sprite (made on first use) and rendered text lines,
// kept while they are used and dropped after a few frames without use. An accelerated renderer
// keeps its own copy of a texture's pixels, so a sprite that can paint itself again lets its
// pixels go once its texture is made.
#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class Sprite;

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    SDL_Texture* ForSprite(const Sprite& sprite);
    // A texture under a caller's key; `make` builds the surface (taken over) when it is missing.
    template <class Make>
    SDL_Texture* ForKey(const std::string& key, Make&& make, int* w, int* h) {
        if (auto it = _keyed.find(key); it != _keyed.end()) {
            it->second.lastUse = _frame;
            *w = it->second.w;
            *h = it->second.h;
            return it->second.tex;
        }
        return Insert(key, make(), w, h);
    }
    // Ends a frame: keyed textures unused for a while are freed.
    void EndFrame();
    void Clear();

private:
    SDL_Texture* Insert(const std::string& key, SDL_Surface* surface, int* w, int* h);
    struct Keyed {
        SDL_Texture* tex;
        int w, h;
        long lastUse;
    };
    SDL_Renderer* _renderer;
    bool _releaseSpritePixels = false;
    std::unordered_map<std::uint64_t, SDL_Texture*> _sprites;
    std::unordered_map<std::string, Keyed> _keyed;
    long _frame = 0;
};

}  // namespace engine
