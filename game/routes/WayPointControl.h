#pragma once
// The component on a route point marker's object. It marks the object as a route point and
// does nothing else.
#include "engine/core/Component.h"

class WayPointControl : public engine::Component {};
