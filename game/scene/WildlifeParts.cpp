/*
 * Builds the wildlife's objects in code: the templates animals are made from, the hero's circle
 * trigger and the battle panel. The local helpers wrap uiparts with one fixed anchor, so the
 * panel's layout is plain offsets from each parent's centre. BuildBattlePanel makes parents before
 * children, stores the parts in the fields of BattleBoard and BattleUnitView as it goes, and binds
 * the four buttons to the board's click operations. The art is registered at the start of both
 * AnimalTemplates and BuildBattlePanel, because sprites are looked up by name afterwards.
 */
#include "game/scene/WildlifeParts.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/art/WildlifeArt.h"
#include "game/scene/UiParts.h"
#include "game/wildlife/AnimalControl.h"
#include "game/wildlife/BattleBoard.h"
#include "game/wildlife/BattleUnitView.h"

using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;

namespace {
// Drawn between the obstacles (1) and the cover map (2, created before the animals but sorted
// after them), so the evening, the night and the fog hide animals as they hide the map.
constexpr int kAnimalSortingOrder = 1;
// Two creatures meet when they share a cell: neighbouring centres are 0.866 apart.
constexpr float kTouchRadius = 0.3f;
// Offsets count from the parent's middle with y upwards: in the 1200 high battle window the title
// at y 545 is centred 55 below the top edge.
constexpr Vector2 kCentre{0.5f, 0.5f};

GameObject* Box(SceneContext& ctx, const char* name, GameObject* parent, Vector2 at, Vector2 size) {
    return uiparts::Rect(ctx.scene, name, parent, kCentre, at, size);
}

ui::Text* Text(SceneContext& ctx, const char* name, GameObject* parent, Vector2 at, Vector2 size, float font,
               ui::TextAnchor align = ui::TextAnchor::MiddleCenter) {
    return uiparts::Label(ctx.scene, name, parent, kCentre, at, size, font, align);
}

// A bar that shows a value by its fill; the player never drags it.
ui::Slider* Bar(SceneContext& ctx, const char* name, GameObject* parent, Vector2 at, Vector2 size, engine::Color fill) {
    GameObject* obj = Box(ctx, name, parent, at, size);
    uiparts::AddImage(obj, "panel_flat", engine::Color(0.17f, 0.18f, 0.23f, 0.25f));
    auto* slider = obj->AddComponent<ui::Slider>();
    slider->interactable = false;
    GameObject* f = ctx.scene.CreateObject("Fill", obj);
    auto* rect = f->AddComponent<ui::RectTransform>();
    rect->Stretch();
    uiparts::AddImage(f, "panel_flat", fill);
    // The slider shows its value through this rectangle, so a bar without it would keep the same
    // look at any health.
    slider->fillRect = rect;
    return slider;
}

// Lays out one fighter's card, 440 by 580, the same for the hero and the enemy: from the top the
// name, the face, the place under it, the health bar and three rows of numbers.
BattleUnitView* UnitPanel(SceneContext& ctx, const char* name, GameObject* parent, Vector2 at) {
    GameObject* panel = Box(ctx, name, parent, at, {440, 580});
    uiparts::AddImage(panel, "panel_flat", engine::Color(0.93f, 0.9f, 0.84f, 1));
    auto* view = panel->AddComponent<BattleUnitView>();
    view->_placeSelected = "place_selected";
    view->_placeUnselected = "place_unselected";
    view->_isDeadSprite = "portrait_dead";
    view->_nameText = Text(ctx, "Name", panel, {0, 250}, {420, 70}, 52);
    // Made before the face, which overlaps it: the place spans y -63 to 33 and the face -32.5 to
    // 222.5.
    view->_place = uiparts::AddImage(Box(ctx, "Place", panel, {0, -15}, {330, 96}), "place_unselected");
    view->_face = uiparts::AddImage(Box(ctx, "Face", panel, {0, 95}, {340, 255}), "");
    // Portraits of other proportions fit inside the 340 x 255 box instead of being stretched to
    // it.
    view->_face->preserveAspect = true;
    view->_hp = Bar(ctx, "Health", panel, {0, -90}, {380, 40}, engine::Palette::Green);
    // Makes the caption on the left and returns the value label on the right, named after the
    // caption: "Damage" gives "DamageValue". The caption spans x -195 to 55 and the value 70 to
    // 200, so a longer caption has little room before it meets the number.
    auto row = [&](const char* caption, float y) {
        auto* c = Text(ctx, caption, panel, {-70, y}, {250, 50}, 36, ui::TextAnchor::MiddleLeft);
        c->text = caption;
        c->fontStyle = ui::FontStyle::Normal;
        return Text(ctx, (std::string(caption) + "Value").c_str(), panel, {135, y}, {130, 50}, 42,
                    ui::TextAnchor::MiddleRight);
    };
    view->_powerValue = row("Damage", -150);
    view->_defenceValue = row("Defence", -200);
    view->_healthValue = row("Health", -250);
    return view;
}

}  // namespace

std::vector<UnitTypeToTemplate> AnimalTemplates() {
    WildlifeArt::AddSprites();
    std::vector<UnitTypeToTemplate> list;
    // A kind left out here gets no template, and a kind added here needs a sprite whose name
    // follows the rule below.
    for (UnitType kind : {UnitType::RABBIT, UnitType::FOX, UnitType::WOLF, UnitType::BEAR, UnitType::MOUSE}) {
        std::string name = UnitTypeName(kind);
        std::string sprite = "animal_" + name;
        // std::tolower is undefined for negative values, hence the cast to unsigned char first.
        for (auto& ch : sprite) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // Index 8 skips the seven characters of "animal_" and the first letter. With a type name
        // of RABBIT the sprite is "animal_rabbit" and the template's name becomes "R" + "abbit",
        // that is "Rabbit". A change of the prefix must change this index too.
        name = name.substr(0, 1) + sprite.substr(8);
        // The lambda is stored in the template and runs after this loop has ended, so it copies
        // the kind and the sprite name; references would dangle.
        list.push_back({kind, engine::Template{name, [kind, sprite](GameObject& root) {
                                                   auto* r = root.AddComponent<engine::SpriteRenderer>();
                                                   r->sprite = engine::SpriteLibrary::Shared().Get(sprite);
                                                   r->sortingOrder = kAnimalSortingOrder;
                                                   root.AddComponent<engine::Collider2D>()->radius = kTouchRadius;
                                                   root.AddComponent<AnimalControl>()->type = kind;
                                               }}});
    }
    return list;
}

void AddHeroCollider(GameObject* hero) {
    if (hero) hero->AddComponent<engine::Collider2D>()->radius = kTouchRadius;
}

BattleBoard* BuildBattlePanel(SceneContext& ctx, GameObject* canvas) {
    WildlifeArt::AddSprites();
    GameObject* root = ctx.scene.CreateObject("Battle", canvas);
    // Stretched over the whole canvas, so the dim layer also covers the screen around the 1000 x
    // 1200 window.
    root->AddComponent<ui::RectTransform>()->Stretch();
    // The dim layer takes every tap meant for the map while the battle is on.
    uiparts::AddImage(root, "white", engine::Color(0.08f, 0.1f, 0.16f, 0.6f));
    auto* board = root->AddComponent<BattleBoard>();
    board->canvasGroup = root->AddComponent<ui::CanvasGroup>();

    GameObject* window = Box(ctx, "Window", root, {0, 40}, {1000, 1200});
    uiparts::AddImage(window, "panel");
    Text(ctx, "Title", window, {0, 545}, {900, 80}, 64)->text = "Battle";
    // The cards span x -460 to -20 and 20 to 460, which leaves a gap of 40 between them.
    board->_tobrinUI = UnitPanel(ctx, "Tobrin", window, {-240, 200});
    board->_enemyUI = UnitPanel(ctx, "Enemy", window, {240, 200});
    board->_actionCaption = Text(ctx, "Caption", window, {0, -150}, {920, 90}, 56);

    // The bar belongs to the pointer: it is shown only while the hero aims, painted afresh for
    // each attack, so no battle shows the red segments of an earlier one.
    GameObject* pointer = Box(ctx, "Pointer", window, {0, -280}, {900, 110});
    GameObject* bar = Box(ctx, "Bar", pointer, {0, 0}, {900, 60});
    // The centres run from -405 to 405 in steps of 90, leaving gaps of 10. The pointer is 900 wide
    // for values 0 to 100, so segment i stands for 10 * i to 10 * i + 10: value 35 lies 315 from
    // the left edge, at x -135, the centre of segment 3. The number of segments, their step and
    // the slider's range must change together.
    for (int i = 0; i < 10; ++i) {
        auto* seg = uiparts::AddImage(
            Box(ctx, ("Segment" + std::to_string(i)).c_str(), bar, {-405.0f + 90 * i, 0}, {80, 60}), "panel_flat");
        board->_attacktPointsBar.emplace_back(seg);
    }
    auto* slider = pointer->AddComponent<ui::Slider>();
    // A touch must not move the pointer, or the player could drag it onto a red segment.
    slider->interactable = false;
    slider->SetMinValue(0);
    slider->SetMaxValue(100);
    GameObject* handle = ctx.scene.CreateObject("Handle", pointer);
    auto* handleRect = handle->AddComponent<ui::RectTransform>();
    // Anchored to the bottom and top edges with no extra height, the handle is as tall as the
    // pointer, 110, and stands out 25 above and below the 60 high bar.
    handleRect->anchorMin = {0, 0};
    handleRect->anchorMax = {0, 1};
    handleRect->sizeDelta = {18, 0};
    uiparts::AddImage(handle, "panel_flat", engine::Palette::Ink);
    slider->handleRect = handleRect;
    pointer->SetActive(false);
    board->_attackSlider = slider;

    // The name serves as both the object's name and its caption. Buttons of 210 at steps of 230
    // leave gaps of 20 and end at x -450 and 450.
    auto button = [&](const char* name, float x, void (BattleBoard::*op)()) {
        auto* b = uiparts::MakeButton(ctx.scene, name, window, kCentre, {x, -450}, {210, 130}, "", name);
        b->onClick.AddListener(board, op);
        return b;
    };
    board->_btnAttack = button("Attack", -345, &BattleBoard::OnAttackClick);
    board->_btnHeal = button("Heal", -115, &BattleBoard::OnHealClick);
    board->_btnDefence = button("Defence", 115, &BattleBoard::OnDefenceClick);
    board->_btnRun = button("Run", 345, &BattleBoard::OnRunClick);

    root->SetActive(false);
    return board;
}
