#pragma once
// Keeps its object drawn above its siblings by moving it to the last place every frame.
#include "engine/core/Component.h"

class KeepAsLastSibling : public engine::Component {
public:
    void Update() override;
};
