// The interface: the canvas, the loading screen, the dialog container with its panels (the
// settings dialog, the rewarded offer, the error panel; the other subsystems add theirs under
// gm->dialogControl->PanelParent()), the sound manager with its sources, the content lookup,
// colours and localization.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/Resources.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/ColorManager.h"
#include "game/core/ErrorsHandlerManager.h"
#include "game/core/GameLoader.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettingItemView.h"
#include "game/core/KeepAsLastSibling.h"
#include "game/core/LocalizationManager.h"
#include "game/core/OrientationManager.h"
#include "game/scene/Builders.h"
#include "game/scene/Links.h"
#include "game/ui/ContentDeliveryManager.h"
#include "game/ui/DialogBackdrop.h"
#include "game/ui/DialogControl.h"
#include "game/ui/GameSettingsView.h"
#include "game/ui/LoadingScreenView.h"
#include "game/ui/RewardedDialogPanel.h"
#include "game/ui/SoundManager.h"
#include "game/ui/UiStyle.h"

using namespace engine::ui;
using engine::GameObject;
using engine::Vector2;

namespace {

// Anchors are fractions of the parent with y pointing up, so an offset from kTop has to be
// negative to go down into the parent, and an offset from kBottom has to be positive.
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kBottom{0.5f, 0};

// Needs ctx.canvas from BuildUi and gm->loader from BuildCore. Children are made back to front,
// since a later sibling is drawn over an earlier one.
void BuildLoadingScreen(SceneContext& ctx) {
    GameObject* screen = UiStyle::Fill(ctx.canvas, "Loading");
    auto* bg = screen->AddComponent<Image>();
    bg->color = engine::Palette::Night;
    UiStyle::MakeImage(screen, "Glow", "circle", engine::Color(0.95f, 0.55f, 0.22f, 0.10f), kCentre, {0, 260},
                       {760, 760});
    // Shares its centre offset of 260 with the glow; being the later sibling, the fire lies on top
    // of it.
    UiStyle::MakeImage(screen, "Fire", "hex_bonfire", {1, 1, 1, 1}, kCentre, {0, 260}, {300, 346});
    auto* title = UiStyle::Label(screen, "Title", "Fenwatch", 120, kCentre, {0, -120}, {1000, 170});
    title->color = engine::Palette::Cream;
    title->fontStyle = FontStyle::Bold;
    auto* tagline = UiStyle::Label(screen, "Tagline", "Keep the fire burning until rescue comes.", UiStyle::SmallSize,
                                   kCentre, {0, -230}, {960, 80});
    tagline->color = engine::Color(0.85f, 0.87f, 0.92f);

    GameObject* sliderObj = UiStyle::Node(screen, "Slider", kBottom, {0, 250}, {760, 44});
    auto* track = sliderObj->AddComponent<Image>();
    track->sprite = "panel_flat";
    track->color = engine::Color(1, 1, 1, 0.18f);
    auto* slider = sliderObj->AddComponent<Slider>();
    // The bar only displays progress, so the player must not be able to drag it.
    slider->interactable = false;
    GameObject* fill = UiStyle::Fill(sliderObj, "Fill");
    auto* fillImage = fill->AddComponent<Image>();
    fillImage->sprite = "panel_flat";
    fillImage->color = UiStyle::Accent;
    slider->fillRect = UiStyle::RectOf(fill);
    // The start-up chain advances the loader by 40 in all.
    slider->SetMinValue(0);
    // With a range of 0 to 40, a value of 10 fills a quarter of the bar. If the start-up steps
    // come to add up to another total, this maximum has to change with them, or the bar stops
    // short or fills too early.
    slider->SetMaxValue(40);
    slider->SetValueWithoutNotify(0);

    auto* log = UiStyle::Label(screen, "Log", "", UiStyle::SmallSize, kBottom, {0, 170}, {760, 70});
    log->color = engine::Color(0.85f, 0.87f, 0.92f);

    auto* view = screen->AddComponent<LoadingScreenView>();
    // Reads the field once, at build time, so the loader must already be on the GameManager when
    // this runs.
    view->loader = ctx.gm->loader;
    view->slider = slider;
    view->label = log;
    view->group = screen->AddComponent<CanvasGroup>();
    // The dialog container carries this component too and has to end up above this screen; BuildUi
    // therefore builds this screen first.
    screen->AddComponent<KeepAsLastSibling>();
}

// One row of the settings dialog: the caption on the left, the switch on the right.
engine::Template SettingRowTemplate() {
    // Nothing is created here: the lambda fills in a row when the template is instantiated, and it
    // captures nothing, so the template can outlive this call. The width of 800 equals that of the
    // "Rows" node in BuildSettings; change the two together.
    return {"SettingRow", [](GameObject& row) {
                row.AddComponent<RectTransform>()->sizeDelta = {800, 128};
                auto* bg = row.AddComponent<Image>();
                bg->sprite = "panel_flat";
                bg->color = engine::Color(0.96f, 0.91f, 0.82f);
                auto* view = row.AddComponent<GameSettingItemView>();
                auto* caption = UiStyle::Label(&row, "Caption", "", UiStyle::BodySize, {0, 0.5f}, {40, 0}, {540, 100});
                // With the pivot on the left edge, the offset of 40 is counted from that edge, not
                // from the caption's middle. The caption then covers 40 to 580 of the row's 800.
                UiStyle::RectOf(caption->gameObject)->pivot = {0, 0.5f};
                caption->alignment = TextAnchor::MiddleLeft;
                view->_caption = caption;
                auto* toggle = UiStyle::MakeToggle(&row, "Toggle", {1, 0.5f}, {-40, 0}, {150, 84});
                // The pivot on the right edge mirrors the caption: the switch ends 40 before the
                // row's right side and covers 610 to 760, which leaves 30 between the two. A wider
                // caption or switch uses up that gap.
                UiStyle::RectOf(toggle->gameObject)->pivot = {1, 0.5f};
                // Most settings are on: a row then builds without running its change.
                toggle->SetIsOnWithoutNotify(true);
                view->_toggle = toggle;
            }};
}

// Builds the frame of the dialog only. The view gets the container and the row template, and no
// row is made here.
GameSettingsView* BuildSettings(GameObject* dialogs) {
    GameObject* panel = UiStyle::Panel(dialogs, "Settings", {920, 1290});
    auto* view = panel->AddComponent<GameSettingsView>();
    UiStyle::Title(panel, "Settings");
    GameObject* rows = UiStyle::Node(panel, "Rows", kTop, {0, -190}, {800, 860});
    // The pivot at the top makes -190 the position of the top edge, so the list hangs down from
    // there, below the title.
    UiStyle::RectOf(rows)->pivot = {0.5f, 1};
    auto* layout = rows->AddComponent<VerticalLayoutGroup>();
    // Six rows of 128 with five gaps of 16 take 848 of the 860 available; a seventh would need
    // 992, so the node and the panel have to grow first.
    layout->spacing = 16;
    layout->childAlignment = TextAnchor::UpperCenter;
    view->container = rows;
    view->_template = SettingRowTemplate();
    view->_btnClose = UiStyle::MakeButton(panel, "Close", "Close", kBottom, {0, 90}, {420, 130});
    return view;
}

RewardedDialogPanel* BuildRewarded(GameObject* dialogs) {
    GameObject* panel = UiStyle::Panel(dialogs, "Rewarded", {920, 900});
    auto* view = panel->AddComponent<RewardedDialogPanel>();
    // The links can be connected before the panel's gm is set, because they follow that field only
    // when called.
    LinkRewarded(*view);
    UiStyle::Title(panel, "A second chance");
    view->Message = UiStyle::Label(panel, "Message", "Get the previous day back.", UiStyle::BodySize, kCentre, {0, 140},
                                   {800, 180});
    view->ICO = UiStyle::MakeImage(panel, "Icon", "icon_camp", {1, 1, 1, 1}, kCentre, {0, 140}, {140, 140});
    view->CoinIcon =
        UiStyle::MakeImage(panel, "CoinIcon", "circle", engine::Color::Hex(0xF2C230), kCentre, {-120, -20}, {70, 70});
    view->Price = UiStyle::Label(panel, "Price", "0", UiStyle::BodySize, kCentre, {40, -20}, {220, 80});
    // This caption and the next one take the same spot, so only one of them can be shown at a
    // time; the view holds both.
    view->CoinCaption =
        UiStyle::Label(panel, "CoinCaption", "Pay with coins", UiStyle::SmallSize, kCentre, {0, -100}, {800, 70});
    view->StoreCaption =
        UiStyle::Label(panel, "StoreCaption", "Visit the store", UiStyle::SmallSize, kCentre, {0, -100}, {800, 70});
    // The two button offsets are 400 apart and each button is 360 wide, which leaves a gap of 40.
    view->btn_coins = UiStyle::MakeButton(panel, "Coins", "Coins", kBottom, {-200, 110}, {360, 130});
    view->btn_ads = UiStyle::MakeButton(panel, "Video", "Video", kBottom, {200, 110}, {360, 130});
    return view;
}

// The error sink's own object is the error panel: it moves under the container and gets its
// look; OK answers the sink and closes the panel (with the container when nothing else is open).
void BuildErrorPanel(SceneContext& ctx, DialogControl* dialogs) {
    // Without a sink there is no object to turn into a panel. The absence is reported later by
    // CheckWiring under the name "gm.errors", unless the options allow it.
    if (!ctx.gm->errors) return;
    ErrorsHandlerManager* errors = ctx.gm->errors.get();
    GameObject* panel = errors->gameObject;
    panel->SetParent(dialogs->PanelParent(), false);
    panel->name = "Error";
    panel->SetActive(false);
    // The object was not made as an interface node here, so it may have no rect yet; the test
    // avoids adding a second one.
    if (!panel->GetComponent<RectTransform>()) panel->AddComponent<RectTransform>();
    UiStyle::RectOf(panel)->Place(kCentre, {0, 0}, {920, 760});
    auto* bg = panel->AddComponent<Image>();
    bg->sprite = "panel";
    bg->color = UiStyle::PanelColor;
    auto* title = UiStyle::Title(panel, "Oops!");
    title->color = engine::Palette::Red;
    UiStyle::Label(panel, "Message", "Something went wrong.\nPress OK to go on.", UiStyle::BodySize, kCentre, {0, 40},
                   {800, 260});
    auto* ok = UiStyle::MakeButton(panel, "Ok", "OK", kBottom, {0, 110}, {420, 130});
    // The click comes long after this function has returned, so the handler captures these two
    // Refs by value and none of the function's locals by reference.
    engine::Ref<ErrorsHandlerManager> sink = errors;
    engine::Ref<DialogControl> container = dialogs;
    ok->onClick.AddListener(ok, ok, [sink, container] {
        // The sink gets its answer before the panel closes. It is also what ClosePanel receives,
        // because the sink's own object is the panel.
        sink->ReturnDialogResult(true);
        container->ClosePanel(*sink);
    });
}

// Runs after the loading screen is built and before the builders that add their own panels, since
// those need the container returned here.
DialogControl* BuildDialogs(SceneContext& ctx) {
    GameObject* obj = UiStyle::Fill(ctx.canvas, "Dialogs");
    auto* group = obj->AddComponent<CanvasGroup>();
    auto* dialogs = obj->AddComponent<DialogControl>();
    // The links reach panels that later builders create, such as the camp and help panels. This
    // works because each link looks up its panel through the container when it is called.
    LinkDialogs(*dialogs);
    dialogs->canvas = group;
    dialogs->fadeSpeed = 4;                  // a quarter of a second
    obj->AddComponent<KeepAsLastSibling>();  // above the loading screen and every other layer

    // A dim layer under the top window that also keeps taps off what lies beneath.
    GameObject* backdrop = UiStyle::Fill(obj, "Backdrop");
    auto* dim = backdrop->AddComponent<Image>();
    dim->color = UiStyle::Backdrop;
    backdrop->AddComponent<DialogBackdrop>();
    GameObject* black = UiStyle::Fill(obj, "BlackOut");
    black->AddComponent<Image>()->color = engine::Color(0, 0, 0, 1);
    // Opaque and covering the whole container, so it has to start hidden; the container keeps the
    // pointer to switch it on.
    black->SetActive(false);
    dialogs->blackOutPanel = black;

    dialogs->settings = BuildSettings(obj);
    dialogs->rewardedMessage = BuildRewarded(obj);
    // Later subsystems add more panels under the same parent, so this one does not stay on top by
    // its build order; the showError link in LinkCore moves it to the end again for each error.
    BuildErrorPanel(ctx, dialogs);
    // Switching off the container hides everything inside it at once, whatever state each panel is
    // in.
    obj->SetActive(false);
    return dialogs;
}

// One source per clip, each on its own object named after the clip.
SoundManager::Source MakeSource(GameObject* parent, const std::string& clip, bool loop = false) {
    GameObject* obj = parent->scene().CreateObject(clip, parent);
    auto* src = obj->AddComponent<engine::AudioSource>();
    // The clip is looked up by name right away, so the shared library has to be filled first;
    // GameScene::Build does that before any builder runs.
    src->clip = engine::AudioClipLibrary::Shared().Require(clip);
    src->loop = loop;
    return src;
}
std::vector<SoundManager::Source> MakeSources(GameObject* parent, const std::string& stem, int count) {
    std::vector<SoundManager::Source> out;
    // Numbering starts at 1: "step" with a count of 3 gives step1, step2 and step3. A count of 0
    // gives an empty list.
    for (int i = 1; i <= count; ++i) out.push_back(MakeSource(parent, stem + std::to_string(i)));
    return out;
}

void BuildSounds(SoundManager& sound) {
    GameObject* obj = sound.gameObject;
    // The theme and the ambient track are the only looping sources; the others keep the default of
    // playing once.
    sound.mainThemes = {MakeSource(obj, "theme", true)};
    sound.mainBacks = {MakeSource(obj, "ambient", true)};
    // To add a variant, put the next numbered clip, here "ghost4", in the library and raise the
    // count; the count alone would ask for a clip that is not there.
    sound.ghosts = MakeSources(obj, "ghost", 3);
    sound.steps = MakeSources(obj, "step", 3);
    sound.punchs = MakeSources(obj, "punch", 3);
    sound.miss = MakeSources(obj, "miss", 3);
    sound.chops = MakeSources(obj, "chop", 3);
    sound.alarm = MakeSource(obj, "alarm");
    sound.select = MakeSource(obj, "select");
    sound.heal = MakeSource(obj, "heal");
    sound.click = MakeSource(obj, "click");
    sound.win = MakeSource(obj, "win");
    sound.lose = MakeSource(obj, "lose");
}

void BuildManagers(SceneContext& ctx) {
    GameObject* obj = ctx.scene.CreateObject("UiManagers", ctx.root);
    auto* content = obj->AddComponent<ContentDeliveryManager>();
    // Portraits are looked up by name; a kind without a portrait sprite draws an empty image.
    content->SetContent("icon_pause", "icon_play", "",
                        {{UnitType::TOBRIN, "hero"},
                         {UnitType::RABBIT, "portrait_rabbit"},
                         {UnitType::FOX, "portrait_fox"},
                         {UnitType::WOLF, "portrait_wolf"},
                         {UnitType::BEAR, "portrait_bear"},
                         {UnitType::MOUSE, "portrait_mouse"}});
    ctx.gm->contentManager = content;
    ctx.gm->colorManager = obj->AddComponent<ColorManager>();
    obj->AddComponent<OrientationManager>();

    auto* localization = obj->AddComponent<LocalizationManager>();
    // The tables are handed over as loaded text; nothing in this builder parses them.
    localization->common_localization = engine::Resources::LoadText("localization/common.json");
    localization->game_localization = engine::Resources::LoadText("localization/game.json");
    localization->dialog_localization = engine::Resources::LoadText("localization/dialog.json");

    // The sound manager gets an object of its own because BuildSounds hangs one child per clip
    // beneath it.
    GameObject* soundObj = ctx.scene.CreateObject("Sound", ctx.root);
    auto* sound = soundObj->AddComponent<SoundManager>();
    BuildSounds(*sound);
    ctx.gm->soundManager = sound;
}

}  // namespace

// Needs ctx.root and ctx.gm, so BuildCore comes first. It leaves behind ctx.canvas and the
// GameManager's dialog, content, colour and sound fields for the builders that follow.
void BuildUi(SceneContext& ctx) {
    // The event system and the tween runner join the frame now, before any input or tween.
    EventSystem::Of(ctx.scene);
    engine::TweenRunner::Of(ctx.scene);
    GameObject* canvas = ctx.scene.CreateObject("Canvas", ctx.root);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->Stretch();
    // Must be set before the next two calls, which both build under ctx.canvas.
    ctx.canvas = canvas;

    BuildLoadingScreen(ctx);
    ctx.gm->dialogControl = BuildDialogs(ctx);
    BuildManagers(ctx);
}
