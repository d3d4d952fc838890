/*
 * Repaints on each change the loader reports, while Update times the hold and the fade. Without a
 * loader the screen stays up.
 */
#include "game/ui/LoadingScreenView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameLoader.h"

void LoadingScreenView::Awake() {
    if (!loader) return;
    loader->changed.AddListener(this, &LoadingScreenView::Refresh);
    Refresh();
}

void LoadingScreenView::Refresh() {
    if (!loader) return;
    if (slider) slider->SetValueWithoutNotify(loader->sliderValue);
    if (label) label->text = loader->logText;
}

bool LoadingScreenView::Full() const { return loader && slider && loader->sliderValue >= slider->maxValue(); }

void LoadingScreenView::Update() {
    float dt = engine::Time::unscaledDeltaTime();
    _shownFor += dt;
    // The hold counts from the first Update, not from the moment the loader fills: after a 3 s
    // load the default 2 s have already passed.
    if (!Full() || _shownFor < holdSeconds || !group) return;
    group->SetAlpha(group->alpha() - dt / fadeSeconds);
    if (group->alpha() <= 0) gameObject->SetActive(false);
}
