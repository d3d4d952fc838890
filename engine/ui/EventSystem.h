#pragma once
// Routes the pointer and the back key of one scene. A pointer event goes to the topmost
// interface element under it: elements are hit in hierarchy order (roots in order, children
// after their parent, later siblings on top); inactive objects and trees under a canvas group
// that is not interactable or does not block raycasts are skipped. An element is hit when its
// object has a RectTransform containing the point and either a raycast-target graphic or a
// component with a pointer handler. The event then goes to the first object from the hit one up
// that handles it. Canvases with a higher sorting order are on top, as they are drawn. A pointer that hits no element
// goes to the world: the world raycaster (set by the world's builder) names the object and world point under it, and
// that object's pointer handlers receive it (the ground's click handler gets the world point).
//
// Input arrives through the queues (the render layer's InputQueue, filled by the window, and
// this system's own), drained in the scene's Input phase, or through the direct calls below
// (tests and the headless driver). Points here are layout points (y up, see Canvas.h); events
// from the render layer's queue are converted. Only one pointer is followed at a time: a press
// from another pointer (a new touch, the mouse) ends the press under way without a click and is
// followed instead, since a release can be lost (a cancelled touch, focus lost mid-press) and
// touch ids are new on every touch. A cancel (focus lost, a touch cancel) ends the press under
// way the same way. A press is a click when the
// pointer comes up over the same click handler without having been dragged; moving more than
// dragThreshold from the press point starts a drag on the first drag handler up from the press.
//
// The back key: queued presses are taken in the Input phase; GetBackKeyDown() is true during
// that frame (panels check it in Update) and onBackKey is raised.
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class Scene;
}

namespace engine::ui {

class EventSystem {
public:
    // Finds the world object under a canvas point, or returns nullptr. worldPoint comes in as the
    // main camera's world point under the pointer; the raycaster may refine it.
    using WorldRaycaster = std::function<GameObject*(Vector2 canvasPoint, Vector3& worldPoint)>;

    struct InputEvent {
        enum class Kind { PointerDown, PointerMove, PointerUp, PointerCancel, BackKey };
        Kind kind;
        Vector2 position{};  // reference canvas point (pointer kinds)
    };

    explicit EventSystem(Scene& scene);
    static EventSystem& Of(Scene& scene);
    // The current scene's; throws when no scene exists.
    static EventSystem& Current();

    float dragThreshold = 10;  // reference canvas units

    // --- queued input, handled in the next Input phase
    void Queue(InputEvent e);
    void QueuePointerDown(Vector2 p) { Queue({InputEvent::Kind::PointerDown, p}); }
    void QueuePointerMove(Vector2 p) { Queue({InputEvent::Kind::PointerMove, p}); }
    void QueuePointerUp(Vector2 p) { Queue({InputEvent::Kind::PointerUp, p}); }
    void QueuePointerCancel() { Queue({InputEvent::Kind::PointerCancel, {}}); }
    void QueueBackKey() { Queue({InputEvent::Kind::BackKey, {}}); }
    // Replaces where outside input is read from at each Input phase (by default the render
    // layer's InputQueue).
    void SetInputSource(std::function<void(EventSystem&)> source) { _source = std::move(source); }

    // --- handled at once
    void PointerDown(Vector2 p);
    void PointerMove(Vector2 p);
    void PointerUp(Vector2 p);
    // Ends the press under way, if any, without a click: the pressed object gets its pointer-up
    // and a drag its end, where the pointer was last seen.
    void PointerCancel();
    // Down and up at one point; returns the object whose handler took the click (interface or
    // world), or nullptr.
    GameObject* ClickAt(Vector2 p);
    // A click delivered to an object (and up through its ancestors) as a pointer click at its
    // centre would be: pointer-down, pointer-up, click. Returns "" or why it was refused (not
    // active, not interactable, nothing there handles clicks).
    std::string Click(GameObject* obj);
    // A drag from the object's centre by delta, in `steps` moves; "" or why it was refused.
    std::string Drag(GameObject* obj, Vector2 delta, int steps = 4);

    // The topmost interface element under the point (nullptr: none, the world's turn).
    GameObject* Raycast(Vector2 p) const;
    // What a pointer at the object's centre would reach instead of it: the element on top there
    // when that is neither the object nor inside it (and does not pass its click up to it), or
    // nullptr when the object is reachable.
    GameObject* CoveringObject(GameObject* obj) const;
    void SetWorldRaycaster(WorldRaycaster raycaster) { _world = std::move(raycaster); }

    bool GetBackKeyDown() const;
    // A press is under way.
    bool pointerDown() const { return _down; }
    // Where the pointer was last seen (layout points).
    Vector2 pointerPosition() const { return _lastPos; }
    Event onBackKey;

    // The handler of type H on the object or its nearest ancestor, with the object it is on.
    template <class H>
    static H* FindHandler(GameObject* obj, GameObject** owner = nullptr) {
        for (GameObject* o = obj; o; o = o->parent()) {
            for (auto& c : o->components()) {
                if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
                if (auto* h = dynamic_cast<H*>(c.get())) {
                    if (owner) *owner = o;
                    return h;
                }
            }
        }
        return nullptr;
    }

    // Runs the Input phase (the scene's hook calls it).
    void ProcessInput();

private:
    void Handle(const InputEvent& e);
    void Collect(GameObject* obj, Vector2 p, GameObject*& best, int& bestOrder) const;
    PointerEventData MakeData(Vector2 p);
    Vector3 WorldPointAt(Vector2 p) const;
    void DrainRenderQueue();

    Scene& _scene;
    std::deque<InputEvent> _queue;
    std::function<void(EventSystem&)> _source;
    WorldRaycaster _world;
    long _backKeyFrame = -1;
    int _pointerId = 0;  // the finger being followed (render queue ids)

    // The press under way.
    bool _down = false;
    bool _dragging = false;
    bool _overWorld = false;
    Vector2 _pressPos{}, _lastPos{};
    Vector3 _pressWorld{};
    Ref<GameObject> _pressObj;  // took the pointer-down
    Ref<GameObject> _clickObj;  // would take the click
    Ref<GameObject> _dragObj;   // would take a drag
};

}  // namespace engine::ui
