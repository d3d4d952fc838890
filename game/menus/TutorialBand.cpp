/*
 * Derives the band's height and alpha from the backdrop and the message on every LateUpdate.
 */
#include "game/menus/TutorialBand.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void TutorialBand::LateUpdate() {
    if (!band || !message) return;
    const bool opening = back && back->gameObject->activeInHierarchy();
    if (auto* rect = band->gameObject->GetComponent<engine::ui::RectTransform>())
        rect->SetAnchoredPosition({rect->anchoredPosition().x, -(opening ? openingTop : stepTop)});
    // A message at half alpha gives the band 0.92 * 0.5 = 0.46.
    band->color.a = message->text.empty() ? 0 : bandAlpha * message->color.a;
}
