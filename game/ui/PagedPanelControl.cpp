/*
 * Keeps pages and markers in two lists that grow together, so a position in one matches the other.
 * Initialize finds the scroll content that CreateNewPage builds into, and so must run before it. A
 * marker's click comes back through SendToPage, which selects the marker and then moves the view.
 */
#include "game/ui/PagedPanelControl.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/ui/PageMarker.h"
#include "game/ui/ScrollRectExtension.h"

void PagedPanelControl::Initialize() {
    if (isInitialized) return;
    SetGameManagerLink();
    isInitialized = true;
    if (btnExit) btnExit->onClick.AddListener<PanelControl>(this, &PanelControl::EscapePressed);
    if (btnReset) btnReset->onClick.AddListener(this, &PagedPanelControl::ResetPressed);
    auto& view = engine::Require(swipeControll.get(), "swipeControll");
    engine::ui::LayoutGroup* layout = nullptr;
    // The object of the layout group found below the view becomes the content. A view that is not
    // horizontal needs a vertical group. With no match both links are null and CreateNewPage stops
    // at its Require.
    if (view.horizontal)
        layout = view.gameObject->GetComponentInChildren<engine::ui::LayoutGroup>(true);
    else
        layout = view.gameObject->GetComponentInChildren<engine::ui::VerticalLayoutGroup>(true);
    ContentPanel = layout ? layout->gameObject : nullptr;
    view.content = layout ? layout->gameObject->GetComponent<engine::ui::RectTransform>() : nullptr;
}

engine::GameObject* PagedPanelControl::CreateNewPage() {
    auto& parent = engine::Require(ContentPanel.get(), "ContentPanel");
    engine::GameObject* page = scene().Instantiate(pageTemplate, parent.GetPosition(), &parent);
    pages.push_back(page);
    // Only the lists grow here; pageCount is not updated and has to be set separately.
    CreatePageMarker();
    page->SetActive(true);
    return page;
}

void PagedPanelControl::CreatePageMarker() {
    auto& parent = engine::Require(pageMarkersParent.get(), "pageMarkersParent");
    engine::GameObject* obj = scene().Instantiate(pageMarkerTemplate, parent.GetPosition(), &parent);
    auto* marker = &engine::Require(obj->GetComponent<PageMarker>(), "PageMarker on the marker template");
    pagesMarkers.push_back(marker);
    // The marker is already in the list, so the size is its 1-based number: the third one gets 3
    // and an index of 2.
    marker->Initialize(this, static_cast<int>(pagesMarkers.size()));
}

// Everything under the content goes, even objects that CreateNewPage did not build, while markers
// are destroyed only if listed. Emptying the lists makes the numbering start at 1 again.
void PagedPanelControl::Clear() {
    if (auto* content = ContentPanel.get())
        for (auto& child : content->children()) scene().Destroy(child.get());
    for (auto& m : pagesMarkers)
        if (m) scene().Destroy(m->gameObject);
    pages.clear();
    pagesMarkers.clear();
}

void PagedPanelControl::ApplyMarkerColor() {
    if (!currentPage || pagesMarkers.empty()) return;
    for (auto& m : pagesMarkers) m->Inactivate();
    pagesMarkers[0]->Activate();
}

bool PagedPanelControl::SelectMarker(int pageNo, const char* caller) {
    // With three markers 0 to 2 pass. For -1 or 3 both callers return on the false, so the view
    // does not move either.
    if (pageNo < 0 || pageNo >= static_cast<int>(pagesMarkers.size())) {
        engine::Debug::LogWarning(std::string(caller) + ": no page marker " + std::to_string(pageNo));
        return false;
    }
    // Clearing all of them first leaves exactly one selected, without having to remember the
    // previous one.
    for (auto& m : pagesMarkers) m->Inactivate();
    pagesMarkers[pageNo]->Activate();
    return true;
}

void PagedPanelControl::SetPageActive(int pageNo) {
    if (!SelectMarker(pageNo, "SetPageActive")) return;
    engine::Require(swipeControll.get(), "swipeControll").SendToPageFromParent(pageNo);
}

void PagedPanelControl::SendToPage(int pageNo) {
    if (!SelectMarker(pageNo, "SendToPage")) return;
    engine::Require(swipeControll.get(), "swipeControll").SendToPage(pageNo);
}
