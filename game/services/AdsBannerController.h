#pragma once
// The listener slot of the game-wide banner-removal event; the banner itself stays as it is.
#include "game/core/GameComponent.h"

class AdsBannerController : public GameComponent {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnBannerRemove() {}
};
