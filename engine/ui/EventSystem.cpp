/*
 * Turns pointer and back-key input into calls on the handlers of scene objects. In the Input phase
 * ProcessInput takes outside input first and then empties the system's own queue; the render
 * layer's events and the queued ones both pass through Handle to the pointer methods. PointerDown
 * decides, by Raycast or else the world raycaster, which objects would take the press, the click
 * and the drag, and PointerMove and PointerUp work from those three references, so without a press
 * under way they call no handler. Click reaches its handlers without touching that press state,
 * while Drag fills it in itself and finishes through PointerUp.
 */
#include "engine/ui/EventSystem.h"

#include <exception>
#include <map>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/InputQueue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace {
// A failing handler is logged and the pointer goes on, as a frame would go on.
template <class F>
void Safe(F&& f) {
    // Catches what derives from std::exception; anything else thrown still leaves the caller.
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(std::string("Pointer handler: ") + e.what());
    }
}

}  // namespace

EventSystem::EventSystem(Scene& scene) : _scene(scene) {}

EventSystem& EventSystem::Of(Scene& scene) {
    return Scene::ServiceOf<EventSystem>(
        scene, Scene::Phase::Input, [&scene] { return std::make_shared<EventSystem>(scene); },
        [](EventSystem& es) { es.ProcessInput(); });
}

EventSystem& EventSystem::Current() { return Of(Scene::Get()); }

void EventSystem::Queue(InputEvent e) { _queue.push_back(e); }

void EventSystem::DrainRenderQueue() {
    // Handled one by one, so that each event sees the press the ones before it made.
    for (const auto& e : InputQueue::Get().Drain()) {
        // Flips y: a canvas pixel 100 below the top becomes layout y 1820.
        Vector2 p = Canvas::FromPixels(e.canvasPosition);
        switch (e.kind) {
            case InputKind::Back: Handle({InputEvent::Kind::BackKey, {}}); break;
            case InputKind::PointerDown:
                // The press under way may never see its release: the new pointer takes over.
                if (_down && e.pointerId != _pointerId) PointerCancel();
                // Set after the cancel above, so moves and releases of the pointer that lost the
                // press no longer match and are dropped.
                _pointerId = e.pointerId;
                Handle({InputEvent::Kind::PointerDown, p});
                break;
            case InputKind::PointerMove:
                if (e.pointerId == _pointerId) Handle({InputEvent::Kind::PointerMove, p});
                break;
            case InputKind::PointerUp:
                if (e.pointerId == _pointerId) Handle({InputEvent::Kind::PointerUp, p});
                break;
            case InputKind::Cancel: Handle({InputEvent::Kind::PointerCancel, {}}); break;
        }
    }
}

Vector3 EventSystem::WorldPointAt(Vector2 p) const {
    // The camera counts pixels from the top, so the layout point is flipped back first. The world
    // point lies in the z = 0 plane.
    Vector2 w = Camera::MainView(&_scene).CanvasToWorld(Canvas::ToPixels(p));
    return {w.x, w.y, 0};
}

void EventSystem::ProcessInput() {
    if (_source)
        _source(*this);
    else
        DrainRenderQueue();
    // Runs until the queue is empty, so events queued by the source or by a handler are still
    // handled in this phase.
    while (!_queue.empty()) {
        // Copied before the pop, because a reference to the front would dangle once it is removed.
        InputEvent e = _queue.front();
        _queue.pop_front();
        Handle(e);
    }
}

void EventSystem::Handle(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::PointerDown: PointerDown(e.position); break;
        case InputEvent::Kind::PointerMove: PointerMove(e.position); break;
        case InputEvent::Kind::PointerUp: PointerUp(e.position); break;
        case InputEvent::Kind::PointerCancel: PointerCancel(); break;
        case InputEvent::Kind::BackKey:
            // Stamped before the event is raised, so that GetBackKeyDown() is already true inside
            // the onBackKey handlers.
            _backKeyFrame = _scene.time.frameCount;
            Safe([&] { onBackKey.Invoke(); });
            break;
    }
}

// Nothing resets the stamp: it stops matching when frameCount moves on, and -1 stands for no press
// so far.
bool EventSystem::GetBackKeyDown() const { return _backKeyFrame >= 0 && _backKeyFrame == _scene.time.frameCount; }

namespace {

// IPointerUpHandler is not among these: the pointer-up goes out from the object that took the
// pointer-down, not from a hit of its own.
bool IsPointerHandler(Component* p) {
    return dynamic_cast<IPointerClickHandler*>(p) || dynamic_cast<IPointerDownHandler*>(p) ||
           dynamic_cast<IDragHandler*>(p) || dynamic_cast<IBeginDragHandler*>(p) || dynamic_cast<IEndDragHandler*>(p);
}

}  // namespace

// Walks the tree parent first and keeps the best hit so far in best and bestOrder. Children are
// tested even when the point is outside their parent's rectangle.
void EventSystem::Collect(GameObject* obj, Vector2 p, GameObject*& best, int& bestOrder) const {
    if (!obj->activeSelf() || !obj->IsAlive()) return;
    // One pass over the components: a blocking group, the rectangle, and whether it is hit.
    RectTransform* rt = nullptr;
    bool target = false;
    for (auto& c : obj->components()) {
        Component* comp = c.get();
        if (!comp->IsAlive() || !comp->enabled()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(comp)) {
            // Leaves before the hit test and the children, so the group shuts out its own object
            // and the whole tree below it, wherever it stands in the component list.
            if (!g->interactable || !g->blocksRaycasts) return;
        } else if (auto* r = dynamic_cast<RectTransform*>(comp)) {
            if (!rt) rt = r;
        } else if (!target) {
            if (auto* gr = dynamic_cast<Graphic*>(comp))
                target = gr->raycastTarget;
            else
                target = IsPointerHandler(comp);
        }
    }
    if (rt && target && rt->Contains(p)) {
        int order = Canvas::SortingOrderOf(obj);
        // On equal order the later element wins, as it is drawn on top. Hits with orders 0, 5, 0
        // leave the second as best. The test for no best yet lets a canvas with a negative order
        // be hit too.
        if (!best || order >= bestOrder) {
            best = obj;
            bestOrder = order;
        }
    }
    for (auto& ch : obj->children()) Collect(ch.get(), p, best, bestOrder);
}

// Casts at the centre of the object's rectangle. A centre where no interface element is hit also
// gives nullptr.
GameObject* EventSystem::CoveringObject(GameObject* obj) const {
    if (!obj) return nullptr;
    GameObject* hit = Raycast(RectTransform::WorldRectOf(obj).center());
    if (!hit || hit == obj || hit->IsChildOf(obj)) return nullptr;
    // A child of the hit that passes clicks up to the object counts as the object.
    GameObject* owner = nullptr;
    FindHandler<IPointerClickHandler>(hit, &owner);
    if (owner == obj) return nullptr;
    return hit;
}

GameObject* EventSystem::Raycast(Vector2 p) const {
    GameObject* best = nullptr;
    int bestOrder = 0;
    for (auto& r : _scene.roots()) Collect(r.get(), p, best, bestOrder);
    return best;
}

// delta is measured from _lastPos, so callers must build the data before they move _lastPos on.
// hitObject is left for the caller to fill in.
PointerEventData EventSystem::MakeData(Vector2 p) {
    PointerEventData d;
    d.position = p;
    d.pressPosition = _pressPos;
    d.delta = p - _lastPos;
    d.worldPosition = _pressWorld;
    d.pressObject = _pressObj.get();
    d.dragging = _dragging;
    d.overWorld = _overWorld;
    return d;
}

void EventSystem::PointerDown(Vector2 p) {
    if (_down) PointerUp(_lastPos);  // a lost release: end the old press first
    _down = true;
    _dragging = false;
    _pressPos = _lastPos = p;
    _pressWorld = {};
    _overWorld = false;
    GameObject* hit = Raycast(p);
    // The world is asked when no interface element was hit, and _overWorld is set when it names an
    // object; PointerUp relies on that flag to pick where to look for the release.
    if (!hit && _world) {
        Vector3 wp = WorldPointAt(p);
        hit = _world(p, wp);
        if (hit) {
            _overWorld = true;
            _pressWorld = wp;
        }
    }
    // The three lookups can end on different ancestors: with a button inside a draggable list, the
    // button takes the click and the list the drag. All are stored before OnPointerDown runs,
    // since that handler may change the tree.
    GameObject* owner = nullptr;
    auto* down = FindHandler<IPointerDownHandler>(hit, &owner);
    _pressObj = owner;
    // FindHandler leaves owner untouched when it finds nothing, so without this reset the previous
    // lookup's object would be stored again.
    owner = nullptr;
    FindHandler<IPointerClickHandler>(hit, &owner);
    _clickObj = owner;
    owner = nullptr;
    FindHandler<IDragHandler>(hit, &owner);
    _dragObj = owner;
    if (down) {
        auto d = MakeData(p);
        d.hitObject = hit;
        Safe([&] { down->OnPointerDown(d); });
    }
}

void EventSystem::PointerMove(Vector2 p) {
    if (!_down) {
        _lastPos = p;
        return;
    }
    GameObject* dragObj = _dragObj.get();
    // The distance is taken from the press point, not the last move: with a threshold of 10, a
    // press at (100, 100) becomes a drag at (106, 108). Without a drag object the press stays a
    // possible click however far it moves.
    if (!_dragging && dragObj && (p - _pressPos).Magnitude() >= dragThreshold) {
        _dragging = true;
        if (auto* b = FindHandler<IBeginDragHandler>(dragObj)) {
            auto d = MakeData(p);
            // The movement is not lost: _lastPos is still the old point, so the OnDrag sent below
            // carries it in full.
            d.delta = {0, 0};
            Safe([&] { b->OnBeginDrag(d); });
        }
    }
    // Read again because OnBeginDrag may have destroyed the object.
    if (_dragging && (dragObj = _dragObj.get())) {
        if (auto* h = FindHandler<IDragHandler>(dragObj)) {
            auto d = MakeData(p);
            d.hitObject = Raycast(p);
            Safe([&] { h->OnDrag(d); });
        }
    }
    _lastPos = p;
}

void EventSystem::PointerUp(Vector2 p) {
    if (!_down) return;
    // A release somewhere new counts as a move first, so a jump past the threshold ends as a drag
    // and not as a click.
    if (p.x != _lastPos.x || p.y != _lastPos.y) PointerMove(p);
    // Cleared before the handlers run, so a handler that calls PointerUp or PointerCancel returns
    // at once instead of ending the press twice.
    _down = false;
    if (GameObject* po = _pressObj.get())
        if (auto* up = FindHandler<IPointerUpHandler>(po)) {
            auto d = MakeData(p);
            Safe([&] { up->OnPointerUp(d); });
        }
    // A drag ends here, after the pointer-up, and never reaches the click below.
    if (_dragging) {
        if (GameObject* dobj = _dragObj.get())
            if (auto* end = FindHandler<IEndDragHandler>(dobj)) {
                auto d = MakeData(p);
                Safe([&] { end->OnEndDrag(d); });
            }
        _dragging = false;
        return;
    }
    GameObject* clickObj = _clickObj.get();
    if (!clickObj) return;
    // A click needs the release over the same click handler as the press.
    GameObject* hit = _overWorld ? nullptr : Raycast(p);
    Vector3 wp = _pressWorld;
    if (_overWorld && _world) {
        wp = WorldPointAt(p);
        hit = _world(p, wp);
    }
    GameObject* owner = nullptr;
    auto* click = FindHandler<IPointerClickHandler>(hit, &owner);
    // Owners are compared, not hit objects, so pressing a button's label and releasing on its icon
    // is still a click.
    if (!click || owner != clickObj) return;
    auto d = MakeData(p);
    d.hitObject = hit;
    d.worldPosition = wp;
    Safe([&] { click->OnPointerClick(d); });
}

void EventSystem::PointerCancel() {
    if (!_down) return;
    // Nothing takes the click; the pointer-up and the drag's end go out as for a release.
    _clickObj = nullptr;
    PointerUp(_lastPos);
}

GameObject* EventSystem::ClickAt(Vector2 p) {
    PointerDown(p);
    // Read before the release, whose handlers may destroy the object.
    GameObject* target = _clickObj.get();
    PointerUp(p);
    return target;
}

// Goes straight to the handlers without a raycast, so an element covering the object does not stop
// it; CoveringObject answers that question.
std::string EventSystem::Click(GameObject* obj) {
    if (!obj) return "no such object";
    if (!obj->activeInHierarchy()) return "not active: " + obj->Path();
    GameObject* owner = nullptr;
    auto* click = FindHandler<IPointerClickHandler>(obj, &owner);
    if (!click) return "nothing there takes a click: " + obj->Path();
    // Refused up front, so that no pointer-down or pointer-up goes out for a click that would have
    // no effect.
    if (auto* sel = dynamic_cast<Selectable*>(click); sel && !sel->IsInteractable())
        return "not interactable: " + owner->Path();
    if (!CanvasGroup::GroupsAllowInteraction(owner) || !CanvasGroup::GroupsAllowRaycasts(owner))
        return "not interactable: " + owner->Path();
    Vector2 c = RectTransform::WorldRectOf(obj).center();
    PointerEventData d;
    d.position = d.pressPosition = c;
    d.hitObject = obj;
    d.pressObject = owner;
    if (auto* down = FindHandler<IPointerDownHandler>(obj)) Safe([&] { down->OnPointerDown(d); });
    if (auto* up = FindHandler<IPointerUpHandler>(obj)) Safe([&] { up->OnPointerUp(d); });
    // The down and up handlers may have deactivated or destroyed it.
    if (click == FindHandler<IPointerClickHandler>(obj)) Safe([&] { click->OnPointerClick(d); });
    return {};
}

std::string EventSystem::Drag(GameObject* obj, Vector2 delta, int steps) {
    if (!obj) return "no such object";
    if (!obj->activeInHierarchy()) return "not active: " + obj->Path();
    GameObject* owner = nullptr;
    if (!FindHandler<IDragHandler>(obj, &owner)) return "nothing there takes a drag: " + obj->Path();
    if (!CanvasGroup::GroupsAllowInteraction(owner) || !CanvasGroup::GroupsAllowRaycasts(owner))
        return "not interactable: " + owner->Path();
    // Zero or negative counts become one move, which also keeps the division below valid.
    if (steps < 1) steps = 1;
    Vector2 start = RectTransform::WorldRectOf(obj).center();
    if (_down) PointerUp(_lastPos);
    // The press goes to the object itself, not to whatever covers its centre.
    _down = true;
    _dragging = false;
    _overWorld = false;
    _pressPos = _lastPos = start;
    _pressWorld = {};
    GameObject* o = nullptr;
    FindHandler<IPointerDownHandler>(obj, &o);
    _pressObj = o;
    _clickObj = nullptr;
    _dragObj = owner;
    if (GameObject* po = _pressObj.get())
        if (auto* down = FindHandler<IPointerDownHandler>(po)) {
            auto d = MakeData(start);
            d.hitObject = obj;
            Safe([&] { down->OnPointerDown(d); });
        }
    // Past the threshold at once, so that even a short drag counts as one.
    _dragging = true;
    if (auto* b = FindHandler<IBeginDragHandler>(owner)) {
        auto d = MakeData(start);
        Safe([&] { b->OnBeginDrag(d); });
    }
    for (int i = 1; i <= steps; ++i) {
        // Computed from the start each time, so rounding does not add up and the last point is
        // start + delta. A delta of (0, 200) in 4 steps gives offsets 50, 100, 150 and 200, each
        // OnDrag seeing a delta of 50.
        Vector2 p = start + delta * (static_cast<float>(i) / steps);
        if (GameObject* dobj = _dragObj.get())
            if (auto* h = FindHandler<IDragHandler>(dobj)) {
                auto d = MakeData(p);
                d.hitObject = obj;
                Safe([&] { h->OnDrag(d); });
            }
        _lastPos = p;
    }
    // Releasing at _lastPos adds no further move; it sends the pointer-up and then the drag's end.
    PointerUp(_lastPos);
    return {};
}

}  // namespace engine::ui
