#pragma once
// A component some tile templates may carry; it has no fields and does nothing.
#include "engine/core/Component.h"

class BaseTileControl : public engine::Component {};
