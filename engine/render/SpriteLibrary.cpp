/*
 * Keeps sprites by name in two maps: finished ones, and recipes that Get runs on first lookup,
 * moving the result across. Add and AddLazy each clear the name from the other map, so the latest
 * registration wins. Names and lookups cover both.
 */
#include "engine/render/SpriteLibrary.h"

#include <SDL.h>

#include <set>
#include <stdexcept>

namespace engine {

SpriteLibrary& SpriteLibrary::Shared() {
    // Never deleted, so no sprite is destroyed during static teardown at exit.
    static SpriteLibrary* lib = new SpriteLibrary;
    return *lib;
}

SpritePtr SpriteLibrary::Get(const std::string& name) const {
    if (auto it = _sprites.find(name); it != _sprites.end()) return it->second;
    auto r = _recipes.find(name);
    if (r == _recipes.end()) return nullptr;
    // Out of the map before it runs: the recipe may add (and so replace) other sprites.
    Recipe paint = std::move(r->second);
    // While its recipe runs, the name is in neither map: asking for it again from inside yields
    // nullptr instead of recursing. A recipe that returns null is not retried.
    _recipes.erase(r);
    SpritePtr sprite = paint();
    if (sprite) _sprites[name] = sprite;
    return sprite;
}

SpritePtr SpriteLibrary::Require(const std::string& name) const {
    if (auto s = Get(name)) return s;
    throw std::out_of_range("no sprite named \"" + name + "\"");
}

void SpriteLibrary::Add(SpritePtr sprite) {
    if (!sprite) return;
    _recipes.erase(sprite->name());
    _sprites[sprite->name()] = std::move(sprite);
}

void SpriteLibrary::AddLazy(const std::string& name, Recipe paint) {
    if (!paint) return;
    _sprites.erase(name);
    _recipes[name] = std::move(paint);
}

void SpriteLibrary::AddPainted(Recipe paint) {
    SpritePtr first = paint ? paint() : nullptr;
    if (!first || !first->surface()) return;
    // Holds its own copy of the recipe; each call repaints and hands out a fresh surface.
    auto again = [paint]() -> SDL_Surface* {
        SpritePtr s = paint();
        return s && s->surface() ? SDL_DuplicateSurface(s->surface()) : nullptr;
    };
    Add(std::make_shared<Sprite>(first->name(), SDL_DuplicateSurface(first->surface()), first->pixelsPerUnit(),
                                 first->pivot(), first->border(), std::move(again)));
}

std::vector<std::string> SpriteLibrary::Names() const {
    std::set<std::string> names;
    for (auto& [k, v] : _sprites) names.insert(k);
    for (auto& [k, v] : _recipes) names.insert(k);
    return {names.begin(), names.end()};
}

}  // namespace engine
