#pragma once
// Shows the loader's progress on the loading screen: its value on the slider and the label of
// the last start-up step. Reads the loader when it wakes (the offline chain has run by then) and
// follows each later change. Once the loader is full the screen stays for a moment so that the
// last label can be read, then fades away (in unscaled time: a paused game still gets there).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class CanvasGroup;
class Slider;
class Text;
}  // namespace engine::ui
class GameLoader;

class LoadingScreenView : public engine::Component {
public:
    engine::Ref<GameLoader> loader;
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Text> label;
    engine::Ref<engine::ui::CanvasGroup> group;
    float holdSeconds = 2.0f;
    float fadeSeconds = 0.5f;

    void Awake() override;
    void Update() override;
    void Refresh();
    bool Full() const;

private:
    float _shownFor = 0;
};
