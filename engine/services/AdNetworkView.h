#pragma once
// What the simulated ad network puts on screen, kept in step with it every frame: the shown
// banner at the bottom centre on its background colour, and the rewarded advert on screen as a
// full-screen panel whose close button ends it. The scene places this component on an object
// that fills the interface canvas, above every other layer.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Button;
}  // namespace ui

class AdNetworkView : public Component {
public:
    void Awake() override;
    void Update() override;

    GameObject* banner = nullptr;
    ui::Image* bannerBackground = nullptr;
    GameObject* rewarded = nullptr;
    ui::Button* close = nullptr;

private:
    void Build();
};

}  // namespace engine
