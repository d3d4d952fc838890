#pragma once
// Marks the scene's orientation holder. The screen is fixed to portrait by the GameManager; the
// stored "_Orientation" key is read only by the logo size of the fade animations.
#include "game/core/GameComponent.h"

class OrientationManager : public GameComponent {};
