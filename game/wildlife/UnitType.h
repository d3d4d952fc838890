#pragma once
// The creature kinds live in game/core, since the hero, the analytics and the content tables name
// them too; this include keeps working for the wildlife parts.
#include "game/core/UnitType.h"
