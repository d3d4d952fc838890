#pragma once
// Hands the game's sprites and sounds to the shared libraries the parts look them up in by name.
// Called before the scene is built; calling it again changes nothing.
namespace GameArt {
void AddToSharedLibraries();
}
