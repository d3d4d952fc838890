/*
 * Gives UI tests a small world to build in: in-memory preferences, a current scene, a published
 * GameManager and a canvas to which Box adds widgets. Tests derive from it, add their own objects
 * in the constructor and then step the scene.
 */
#pragma once
// A scene with a canvas and a GameManager that is only a link holder (its start-up chain does
// not run), with a colour manager for the button colours.
#include <gtest/gtest.h>

#include "support/UiBox.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ColorManager.h"
#include "game/core/GameManager.h"

class UiGameFixture : public ::testing::Test {
protected:
    static constexpr engine::Color kSelected{1, 0.5f, 0, 1};
    static constexpr engine::Color kCommon{0.8f, 0.8f, 0.8f, 1};

    UiGameFixture() {
        // Preferences live in memory, so a test neither reads nor changes stored settings on disk.
        engine::PlayerPrefs::Open(":memory:");
        engine::Debug::ClearEntries();
        scene.MakeCurrent();
        gmHolder = std::make_unique<GameManager>();
        // Publishes the manager by hand, for code that reaches it through the static instance.
        GameManager::instance = gmHolder.get();
        colors = scene.CreateObject("Colors")->AddComponent<ColorManager>();
        colors->btnSelectedColor = kSelected;
        colors->btnCommonColor = kCommon;
        gmHolder->colorManager = colors;
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::RectTransform>();
    }
    ~UiGameFixture() override {
        // Clears the pointer only if it still names this fixture's manager, so an instance set by
        // someone else is left alone.
        if (GameManager::instance == gmHolder.get()) GameManager::instance = nullptr;
    }

    // A null parent means the canvas, so the object's path then starts with "Canvas/", as in
    // "Canvas/Ok".
    engine::GameObject* Box(const char* name, engine::Vector2 pos, engine::Vector2 size,
                            engine::GameObject* parent = nullptr, bool image = true) {
        return UiBox(scene, parent ? parent : canvas, name, pos, size, image);
    }
    engine::ui::EventSystem& events() { return engine::ui::EventSystem::Of(scene); }
    GameManager& gm() { return *gmHolder; }

    // Members are destroyed in reverse order, so the manager goes before the scene that holds the
    // colour manager it links to.
    engine::Scene scene;
    std::unique_ptr<GameManager> gmHolder;
    ColorManager* colors = nullptr;
    engine::GameObject* canvas = nullptr;
};
