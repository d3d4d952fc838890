#include "game/scene/Builders.h"

void BuildHero(SceneContext&) {}
