#include "engine/render/SpriteLibrary.h"

#include <stdexcept>

namespace engine {

SpriteLibrary& SpriteLibrary::Shared() {
    static SpriteLibrary* lib = [] {
        auto* l = new SpriteLibrary;
        l->AddBuiltIns();
        return l;
    }();
    return *lib;
}

SpritePtr SpriteLibrary::Get(const std::string& name) const {
    auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : it->second;
}

SpritePtr SpriteLibrary::Require(const std::string& name) const {
    if (auto s = Get(name)) return s;
    throw std::out_of_range("no sprite named \"" + name + "\"");
}

void SpriteLibrary::Add(SpritePtr sprite) {
    if (sprite) _sprites[sprite->name()] = std::move(sprite);
}

std::vector<std::string> SpriteLibrary::Names() const {
    std::vector<std::string> out;
    for (auto& [k, v] : _sprites) out.push_back(k);
    return out;
}

}  // namespace engine
