/*
 * Forwards a click to the panel's SendToPage, which recolours the markers through Inactivate and
 * Activate. Initialize must come first, as it sets both the panel and the gm that the colours are
 * read from.
 */
#include "game/ui/PageMarker.h"

#include <string>

#include "game/core/ColorManager.h"
#include "game/core/GameManager.h"
#include "game/ui/PagedPanelControl.h"

void PageMarker::Initialize(PagedPanelControl* parent, int i) {
    SetGameManagerLink();
    // Marker 3 shows "3" but sends page 2.
    index = i - 1;
    auto& b = engine::Require(btn.get(), "btn");
    b.onClick.RemoveAllListeners();
    b.onClick.AddListener(this, &PageMarker::OnClick);
    // Every marker shows its own page number.
    engine::Require(caption.get(), "caption").text = std::to_string(i);
    parentPanel = parent;
}

void PageMarker::OnClick() { parentPanel->SendToPage(index); }

void PageMarker::Activate() {
    engine::Require(borderImage.get(), "borderImage").color = gm->colorManager->GetBtnSelectedColor();
}

void PageMarker::Inactivate() {
    engine::Require(borderImage.get(), "borderImage").color = gm->colorManager->GetBtnCommonColor();
}
