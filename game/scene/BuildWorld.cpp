#include "game/scene/Builders.h"

void BuildWorld(SceneContext&) {}
