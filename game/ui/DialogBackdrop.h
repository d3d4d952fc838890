#pragma once
// The container's dim layer, kept right under its top window: when a window opens over another
// (the night's result over the help), the one under it is dimmed with the board and takes no tap
// until the top one is answered. With no window open it stays where it is.
#include "engine/core/Component.h"

class DialogBackdrop : public engine::Component {
public:
    void Update() override;
};
