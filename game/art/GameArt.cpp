/*
 * Passes the engine's shared sprite library to GameSprites and its shared clip library to
 * GameSounds, in one call.
 */
#include "game/art/GameArt.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/render/SpriteLibrary.h"
#include "game/art/GameSounds.h"
#include "game/art/GameSprites.h"

namespace GameArt {

void AddToSharedLibraries() {
    GameSprites::AddTo(engine::SpriteLibrary::Shared());
    GameSounds::AddTo(engine::AudioClipLibrary::Shared());
}

}  // namespace GameArt
