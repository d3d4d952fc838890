#include "game/scene/Builders.h"

void BuildRoutes(SceneContext&) {}
