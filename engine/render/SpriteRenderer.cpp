/*
 * Passes the sprite to the render context at the object's lossy x and y scale; without a sprite or
 * game object, nothing is drawn.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"

namespace engine {

void SpriteRenderer::Draw(RenderContext& ctx) {
    if (!sprite || !gameObject) return;
    Vector3 s = gameObject->GetLossyScale();
    ctx.DrawSpriteWorld(*sprite, gameObject->GetPosition(), {s.x, s.y}, color, flipX);
}

}  // namespace engine
