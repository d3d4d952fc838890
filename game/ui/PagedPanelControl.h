#pragma once
// A panel whose pages are built from a template into the content of a scroll view, with one
// clickable marker per page. The markers show which page is current; clicking one glides there.
// Its exit and reset buttons call the (virtual) EscapePressed and ResetPressed.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/ui/PanelControl.h"

class PageMarker;
class ScrollRectExtension;

class PagedPanelControl : public PanelControl {
public:
    engine::Ref<ScrollRectExtension> swipeControll;
    engine::Template pageTemplate;
    engine::Template pageMarkerTemplate;           // its root carries a PageMarker
    engine::Ref<engine::GameObject> ContentPanel;  // found by Initialize
    engine::Ref<engine::GameObject> pageMarkersParent;
    engine::Ref<engine::ui::Button> btnExit;
    engine::Ref<engine::ui::Button> btnReset;
    // The page count the swipe snapping stops at; kept by the scene or a derived panel.
    int pageCount = 0;
    std::vector<engine::Ref<engine::GameObject>> pages;
    std::vector<engine::Ref<PageMarker>> pagesMarkers;
    // Only tested for presence by ApplyMarkerColor.
    engine::Ref<engine::GameObject> currentPage;

    void Initialize() override;
    virtual void ResetPressed() {}
    virtual void SetPageSize() {}
    virtual int GetPageCount() { return 0; }

    // Builds a page (and its marker) at the end and returns it.
    engine::GameObject* CreateNewPage();
    // Destroys every page and marker.
    void Clear();
    // Selects the first marker, when a current page is set.
    void ApplyMarkerColor();
    // Selects the marker and jumps to the page.
    void SetPageActive(int pageNo);
    // Selects the marker and glides to the page.
    void SendToPage(int pageNo);

private:
    void CreatePageMarker();
    // Inactivates every marker and activates marker pageNo; false (and nothing changed) when
    // there is no such marker.
    bool SelectMarker(int pageNo, const char* caller);
};
