#pragma once
// Pictures of 9-slice sprites (panels, buttons) at the size they are shown: each is drawn once
// into a texture of its own and then copied pixel for pixel, one copy with nearest sampling in
// place of nine filtered, scaled ones, which a software rasteriser pays for per pixel. The tint
// is applied to the copy, so a fading panel keeps its picture. A picture is made the second frame
// running that it is asked for, so a panel being resized is drawn directly until it settles;
// pictures unused for a while are freed. The Renderer owns one and hands it to the drawing
// helpers through the RenderContext.
#include <cstdint>
#include <functional>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SlicedSpriteCache {
public:
    // The SDL renderer is not owned.
    explicit SlicedSpriteCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SlicedSpriteCache();
    SlicedSpriteCache(const SlicedSpriteCache&) = delete;
    SlicedSpriteCache& operator=(const SlicedSpriteCache&) = delete;

    // What makes a picture: the sprite and the slices' placement relative to the picture's
    // top left output pixel.
    struct Key {
        std::uint64_t sprite = 0;
        float fracX = 0, fracY = 0, w = 0, h = 0, borderScale = 0;
        bool operator==(const Key&) const = default;
    };
    // The picture for a key, w x h output pixels; `drawSlices` draws the slices into it (the
    // target is set, cleared to transparent). Null when the caller should draw directly this
    // frame.
    SDL_Texture* Get(const Key& key, int w, int h, const std::function<void()>& drawSlices);
    // Ends a frame: pictures unused for a while are freed.
    void EndFrame();
    // Pictures drawn so far (tests, benchmarks).
    long pictureDraws() const { return _draws; }

private:
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Texture* tex = nullptr;
        long lastUse = 0;
    };
    SDL_Renderer* _renderer;
    std::unordered_map<Key, Entry, KeyHash> _pictures;
    long _frame = 0;
    long _draws = 0;
    bool _unsupported = false;
};

}  // namespace engine
