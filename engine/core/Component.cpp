/*
 * Passes a component's enabled state and sequences on to the scene of its game object. Without a
 * game object, SetEnabled only stores the flag and the sequence calls do nothing, apart from a
 * warning on start. OnDisable is called from here only if _enabledCalled was set.
 */
#include "engine/core/Component.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

std::uint32_t Component::NewKindBit() {
    static std::uint32_t next = 1;
    // There are 32 bits to give out. After the last one the shift leaves 0, so the 33rd call
    // throws.
    if (next == 0) throw std::logic_error("no component kind bits left");
    std::uint32_t bit = next;
    next <<= 1;
    return bit;
}

Scene& Component::scene() const { return Require(gameObject, "game object").scene(); }

const std::string& Component::name() const {
    static const std::string none;
    return gameObject ? gameObject->name : none;
}

void Component::SetEnabled(bool on) {
    if (_enabled == on) return;
    _enabled = on;
    if (!gameObject) return;
    // Done before the activity check, so the scene hears of the change even while the object is
    // inactive.
    scene().UpdateRunning(this);
    if (!gameObject->activeInHierarchy()) return;
    if (on)
        scene().WakeComponent(this);
    else if (_enabledCalled) {
        // Cleared first, so code run by OnDisable already finds it off.
        _enabledCalled = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return _enabled && gameObject && gameObject->activeInHierarchy() && IsAlive();
}

SequenceId Component::StartSequence(Sequence seq) {
    if (!gameObject || !gameObject->activeInHierarchy()) {
        Debug::LogWarning("Sequence couldn't be started because the game object '" + name() + "' is inactive");
        return {};
    }
    return scene().sequences().Start(this, std::move(seq));
}

void Component::StopSequence(SequenceId id) {
    if (gameObject) scene().sequences().Stop(id);
}

void Component::StopAllSequences() {
    if (gameObject) scene().sequences().StopOwnedBy(this);
}

bool Component::IsSequenceRunning(SequenceId id) const { return gameObject && scene().sequences().IsRunning(id); }

}  // namespace engine
