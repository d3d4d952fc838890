/*
 * Writes a leg's hours into the marker's label and switches its object on or off; text and value
 * are set even when the setting keeps it hidden.
 */
#include "game/routes/PathInfoControl.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/NumberText.h"

void PathInfoControl::Show(float value) {
    SetGameManagerLink();
    engine::Require(text.get(), "marker text").text = ShortestText(value);
    _value = value;
    gameObject->SetActive(!gm || !gm->settings || gm->settings->GetBoolValue(SettingItemType::PATHINFOPOINT));
}

void PathInfoControl::Hide() {
    if (text) text->text.clear();
    gameObject->SetActive(false);
}
