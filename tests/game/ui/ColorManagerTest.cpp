/*
 * Checks ColorManager on real scene objects: the rich-text tags it puts around a string in the
 * true and false colours, and the option colour it picks from the dark-mode flag of the linked
 * GameManager.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/ColorManager.h"
#include "game/core/GameManager.h"
#include "game/scene/Links.h"

namespace {

TEST(ColorManager, TextWrapsCarryTheColourAsUpperCaseHexWithoutAlpha) {
    struct Case {
        engine::Color color;
        // Channels are clamped to 0..1, scaled by 255 and rounded: 0.5 gives 127.5 and so 80,
        // 0.998 gives 254.49 and so FE, while -1 and 2 end as 00 and FF.
        std::string target, expected;
    };
    const Case cases[] = {
        {{0, 1, 0, 1}, "5", "<color=#00FF00>5</color>"},
        {{0, 1, 0, 0}, "5", "<color=#00FF00>5</color>"},
        {{1, 0.5f, 0.2f, 1}, "Wood", "<color=#FF8033>Wood</color>"},
        {{0.0019f, 0.998f, 0.5f, 1}, "", "<color=#00FE80></color>"},
        {{-1, 2, 0.1f, 1}, "x", "<color=#00FF1A>x</color>"},
    };
    engine::Scene scene;
    auto* cm = scene.CreateObject("Colors")->AddComponent<ColorManager>();
    for (const auto& c : cases) {
        cm->trueColor = c.color;
        cm->falseColor = c.color;
        EXPECT_EQ(cm->GetTrueTextWrap(c.target), c.expected);
        EXPECT_EQ(cm->GetFalseTextWrap(c.target), c.expected);
    }
}

TEST(ColorManager, OptionColourFollowsDarkModeAtEachCall) {
    engine::Scene scene;
    scene.BeginLoad();
    auto* obj = scene.CreateObject("GM");
    obj->SetActive(false);  // never woken: no start-up
    auto* gm = obj->AddComponent<GameManager>();
    LinkCore(*gm);
    auto* cm = scene.CreateObject("Colors")->AddComponent<ColorManager>();
    scene.EndLoad();
    cm->gm = gm;
    cm->colorText_Light = {1, 1, 1, 1};
    cm->colorText_Dark = {0, 0, 0, 1};
    EXPECT_EQ(cm->GetOptionColor(), cm->colorText_Light);
    // The flag is changed between two calls with no refresh, so a colour cached at the first call
    // would fail.
    gm->isDark = true;
    EXPECT_EQ(cm->GetOptionColor(), cm->colorText_Dark);
}

}  // namespace
