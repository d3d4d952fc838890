#include "game/scene/Builders.h"

void BuildUi(SceneContext&) {}
