#pragma once
// Draws one sprite in the world at its object's position (by the sprite's pivot), scaled by the
// object's lossy scale, tinted by `color`. Sorting order comes first in the world layer; equal
// orders draw in hierarchy order.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Component, public Drawable {
public:
    SpritePtr sprite;
    Color color{};
    int sortingOrder = 0;
    bool flipX = false;

    RenderLayer Layer() const override { return RenderLayer::World; }
    int SortingOrder() const override { return sortingOrder; }
    void Draw(RenderContext& ctx) override;
};

}  // namespace engine
