/*
 * Fills one marker's label and switches its object on or off.
 */
#include "game/routes/PathInfoControl.h"

#include "engine/core/GameObject.h"
#include "game/core/NumberText.h"
#include "game/routes/RouteLinks.h"

void PathInfoControl::Show(float value) {
    SetGameManagerLink();
    engine::Require(text.get(), "marker text").text = ShortestText(value);
    _value = value;
    // The setting is read only at this moment, so a later change of it reaches this marker with
    // the next Show.
    gameObject->SetActive(RouteLinks::Setting(gm.get(), SettingItemType::PATHINFOPOINT));
}

void PathInfoControl::Hide() {
    if (text) text->text.clear();
    gameObject->SetActive(false);
}
