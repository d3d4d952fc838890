#include "game/scene/Builders.h"

void BuildCore(SceneContext&) {}
