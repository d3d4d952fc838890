#pragma once
// Sprites drawn from code and looked up by name. The game paints its art into Shared() before
// its parts look sprites up (no video device needed: sprites are surfaces until a renderer
// turns them into textures).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

// The palette the game's art is painted in; interface code may use it too.
namespace Palette {
inline constexpr Color Ink = Color::Hex(0x2B2F3A);
inline constexpr Color Cream = Color::Hex(0xFFF8EC);
inline constexpr Color Panel = Color::Hex(0xFDF6E9);
inline constexpr Color Accent = Color::Hex(0xF28C38);
inline constexpr Color AccentDark = Color::Hex(0xC96A22);
inline constexpr Color Green = Color::Hex(0x4FA36B);
inline constexpr Color Blue = Color::Hex(0x4A90C8);
inline constexpr Color Red = Color::Hex(0xE05A4F);
inline constexpr Color Grey = Color::Hex(0xB8BEC6);
inline constexpr Color Night = Color::Hex(0x141C33);
inline constexpr Color Snow = Color::Hex(0xEEF3F7);
}  // namespace Palette

class SpriteLibrary {
public:
    static SpriteLibrary& Shared();

    // The sprite of that name, or nullptr.
    SpritePtr Get(const std::string& name) const;
    // Throws std::out_of_range naming the sprite when it is missing.
    SpritePtr Require(const std::string& name) const;
    bool Has(const std::string& name) const { return _sprites.count(name) > 0 || _recipes.count(name) > 0; }
    // Adds or replaces a sprite under its name.
    void Add(SpritePtr sprite);
    // Registers a sprite that is painted on its first Get, so start-up paints only what is shown.
    // The recipe may Add other sprites (siblings painted in the same pass).
    using Recipe = std::function<SpritePtr()>;
    void AddLazy(const std::string& name, Recipe paint);
    // Paints a sprite now and keeps its recipe, so its pixels can be let go once a renderer
    // holds them as a texture and painted again if they are read later.
    void AddPainted(Recipe paint);
    std::vector<std::string> Names() const;

private:
    // Painting on first use changes no sprite, only when its pixels are made.
    mutable std::map<std::string, SpritePtr> _sprites;
    mutable std::map<std::string, Recipe> _recipes;
};

}  // namespace engine
