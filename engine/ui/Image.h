#pragma once
// A sprite drawn into the object's rectangle, tinted by its colour. An empty sprite name draws a
// plain rectangle of the colour. Sprite names are those of the render layer's sprite library.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
public:
    std::string sprite;
    // Fits the sprite inside the rectangle keeping its proportions (icons).
    bool preserveAspect = false;

    void Draw(RenderContext& ctx) override;
};

}  // namespace engine::ui
