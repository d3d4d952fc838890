#pragma once
// The controls' value events (a toggle's new state, a slider's new value): engine events that
// pass one value, with the same listener rules.
#include "engine/core/Event.h"

namespace engine::ui {

template <class V>
using ValueEvent = engine::EventOf<V>;

}  // namespace engine::ui
