/*
 * Holds a sprite's pixels as an owned SDL surface that can be dropped and painted again on demand.
 * The size is stored at construction, so it stays known while the pixels are released.
 */
#include "engine/render/Sprite.h"

#include <SDL.h>

#include <atomic>
#include <cstddef>
#include <cstring>

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextId{1};
}

Sprite::Sprite(std::string name, SDL_Surface* surface, float pixelsPerUnit, Vector2 pivot, SpriteBorder border,
               Repaint repaint)
    : _name(std::move(name)),
      _surface(surface),
      _w(surface ? surface->w : 0),
      _h(surface ? surface->h : 0),
      _repaint(std::move(repaint)),
      _ppu(pixelsPerUnit > 0 ? pixelsPerUnit : 100),
      _pivot(pivot),
      _border(border),
      _id(g_nextId++) {}

Sprite::~Sprite() {
    if (_surface) SDL_FreeSurface(_surface);
}

int Sprite::width() const { return _w; }
int Sprite::height() const { return _h; }

SDL_Surface* Sprite::surface() const {
    // Repaints lazily; if that yields null, the next call tries again.
    if (!_surface && _repaint && _w > 0) _surface = _repaint();
    return _surface;
}

void Sprite::ReleasePixels() const {
    // Without a repaint function the pixels could not be restored, so they are kept. Otherwise
    // pointers obtained from surface() are invalid after this.
    if (!_repaint || !_surface) return;
    SDL_FreeSurface(_surface);
    _surface = nullptr;
}

std::uint32_t SurfacePixelAt(const SDL_Surface* surface, int x, int y) {
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0;
    // Rows are stepped by pitch, which may exceed width times 4 because of padding.
    auto* row = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    std::uint32_t px;
    std::memcpy(&px, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(px, surface->format, &r, &g, &b, &a);
    return (std::uint32_t(r) << 24) | (std::uint32_t(g) << 16) | (std::uint32_t(b) << 8) | a;
}

std::uint32_t Sprite::PixelAt(int x, int y) const { return SurfacePixelAt(surface(), x, y); }

}  // namespace engine
