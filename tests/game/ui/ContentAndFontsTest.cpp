/*
 * Covers two pieces of content handling. ContentDeliveryManager is filled through SetContent() and
 * asked for sprites and the font. FontsManager takes the main font from the content manager of the
 * global GameManager instance and applies it to the labels below a given root. That instance is
 * set before the fonts are initialised and cleared at the end of the test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/FontsManager.h"
#include "game/core/GameManager.h"
#include "game/scene/Links.h"
#include "game/ui/ContentDeliveryManager.h"

using engine::ui::FontStyle;
using engine::ui::Text;

namespace {

TEST(ContentDeliveryManager, FirstPortraitOfAKindWinsAndMissingKindsGiveNone) {
    engine::Scene scene;
    auto* cdm = scene.CreateObject("Content")->AddComponent<ContentDeliveryManager>();
    EXPECT_EQ(cdm->GetBattleUnitSprite(UnitType::FOX), "");  // empty list
    cdm->SetContent("pause", "play", "Serif",
                    {{UnitType::FOX, "fox_a"}, {UnitType::WOLF, "wolf"}, {UnitType::FOX, "fox_b"}});
    struct Case {
        UnitType type;
        const char* sprite;
    };
    // FOX is listed twice and gives fox_a, the earlier entry; kinds absent from the list give an
    // empty name instead of an error.
    for (const Case& c : {Case{UnitType::FOX, "fox_a"}, Case{UnitType::WOLF, "wolf"}, Case{UnitType::TOBRIN, ""},
                          Case{UnitType::BEAR, ""}})
        EXPECT_EQ(cdm->GetBattleUnitSprite(c.type), c.sprite);
    EXPECT_EQ(cdm->GetPauseSprite(), "pause");
    EXPECT_EQ(cdm->GetPlaySprite(), "play");
    EXPECT_EQ(cdm->GetMainFont(), "Serif");
}

// root
//   A (plain label)      -> font applied
//     A1 (rich label)    -> left alone
//   B (no label)
//     B1 (plain label)   -> reached through a child without a label
TEST(FontsManager, AppliesTheMainFontToPlainLabelsBelowTheRootOnly) {
    engine::Scene scene;
    scene.BeginLoad();
    auto* gmObj = scene.CreateObject("GM");
    gmObj->SetActive(false);
    auto* gm = gmObj->AddComponent<GameManager>();
    LinkCore(*gm);
    auto* cdm = gmObj->AddComponent<ContentDeliveryManager>();
    cdm->SetContent("", "", "Main", {});
    gm->contentManager = cdm;
    auto* root = scene.CreateObject("root");
    auto label = [&](const char* name, engine::GameObject* parent, bool rich) {
        auto* t = scene.CreateObject(name, parent)->AddComponent<Text>();
        t->richText = rich;
        // Bold to begin with, so that the reset to Normal on a changed label is visible.
        t->fontStyle = FontStyle::Bold;
        return t;
    };
    auto* rootText = root->AddComponent<Text>();
    // Plain, so the root's label is skipped for its position and not for being rich.
    rootText->richText = false;
    auto* a = label("A", root, false);
    auto* a1 = label("A1", a->gameObject, true);
    auto* b = scene.CreateObject("B", root);
    auto* b1 = label("B1", b, false);
    scene.EndLoad();
    GameManager::instance = gm;

    FontsManager fonts;
    // Reads the font name through GameManager::instance, which must be set by now.
    fonts.Initialize();
    EXPECT_EQ(fonts.mainFont, "Main");
    fonts.SetMainFontForAllObjects(root);
    EXPECT_EQ(a->font, "Main");
    EXPECT_EQ(a->fontStyle, FontStyle::Normal);
    EXPECT_EQ(b1->font, "Main");
    EXPECT_EQ(a1->font, "");
    EXPECT_EQ(a1->fontStyle, FontStyle::Bold);
    EXPECT_EQ(rootText->font, "");

    FontsManager().SetMainFontForAllObjects(b1->gameObject);  // no children: nothing changes
    EXPECT_EQ(b1->font, "Main");
    // The scene destroys gm on return, so the global pointer must not outlive the test.
    GameManager::instance = nullptr;
}

}  // namespace
