#pragma once
// A scene with a canvas and helpers to hang interface objects under it.
#include <gtest/gtest.h>

#include "support/UiBox.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        scene.MakeCurrent();
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::RectTransform>();
    }
    // An object with a rectangle at a canvas point (anchored at the parent's lower-left corner).
    engine::GameObject* Box(const char* name, engine::Vector2 pos, engine::Vector2 size,
                            engine::GameObject* parent = nullptr, bool image = true) {
        return UiBox(scene, parent ? parent : canvas, name, pos, size, image);
    }
    engine::ui::EventSystem& events() { return engine::ui::EventSystem::Of(scene); }

    engine::Scene scene;
    engine::GameObject* canvas = nullptr;
};
