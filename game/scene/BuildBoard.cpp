#include "game/scene/Builders.h"

void BuildBoard(SceneContext&) {}
