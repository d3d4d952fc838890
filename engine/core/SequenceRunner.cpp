/*
 * Drives started coroutines from wait to wait. Start runs a sequence up to its first wait, whose
 * await_suspend finds the running slot through g_current and records there the handle to resume
 * and what ends the wait. Tick later tests those records and hands the ready slots to Resume.
 * Stopping only marks a slot whose coroutine is executing; its frame is destroyed once control is
 * back in Resume, and Collect then drops the emptied slot.
 */
#include "engine/core/SequenceRunner.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
thread_local SequenceRunner::Slot* g_current = nullptr;
// Absorbs rounding in summed frame times: with a wake time of 2.1, a clock at 2.0999995 already
// counts as there instead of costing another frame.
constexpr double kTimeEpsilon = 1e-6;

SequenceRunner::Slot& CurrentOrThrow() {
    auto* s = SequenceRunner::Current();
    if (!s) throw std::logic_error("a wait was awaited outside a started sequence");
    return *s;
}
}  // namespace

SequenceRunner::Slot* SequenceRunner::Current() { return g_current; }

void WaitSeconds::await_suspend(std::coroutine_handle<> h) {
    auto& s = CurrentOrThrow();
    s.leaf = h;
    s.kind = unscaled ? SequenceRunner::Slot::WaitKind::Unscaled : SequenceRunner::Slot::WaitKind::Scaled;
    s.wakeTime = (unscaled ? s.time->unscaledTime : s.time->time) + seconds;
    // Holds even a zero or negative wait until the next frame. Wait(0.09f) begun in frame 120 at
    // time 2.0 gets wakeTime 2.09 and minFrame 121; at 60 fps it resumes in frame 126, at about
    // 2.1.
    s.minFrame = s.time->frameCount + 1;
}

void WaitFrame::await_suspend(std::coroutine_handle<> h) {
    auto& s = CurrentOrThrow();
    s.leaf = h;
    s.kind = SequenceRunner::Slot::WaitKind::Frame;
    s.minFrame = s.time->frameCount + 1;
}

void WaitUntilTrue::await_suspend(std::coroutine_handle<> h) {
    auto& s = CurrentOrThrow();
    // The innermost waiting coroutine, which may be an awaited child of the root; when the child
    // finishes, its final awaiter passes control back to the parent.
    s.leaf = h;
    s.kind = SequenceRunner::Slot::WaitKind::Condition;
    s.condition = condition;
    s.minFrame = s.time->frameCount + 1;
}

SequenceRunner::~SequenceRunner() { StopAll(); }

SequenceId SequenceRunner::Start(Component* owner, Sequence seq) {
    auto h = seq.Release();
    if (!h) return {};
    auto slot = std::make_unique<Slot>();
    slot->id = SequenceId{_nextId++};
    slot->owner = owner;
    if (owner) slot->ownerAlive = owner->AliveToken();
    slot->root = h;
    slot->leaf = h;
    slot->time = &_time;
    Slot* s = slot.get();
    // Listed before it first runs, so that StopOwnedBy can find it from inside its own body. The
    // slot is heap-allocated, so its address survives growth of the list by nested starts.
    _slots.push_back(std::move(slot));
    Resume(*s);
    return s->id;
}

void SequenceRunner::Resume(Slot& s) {
    // Sequences can start others while running, so the outer slot is restored afterwards.
    Slot* prev = g_current;
    g_current = &s;
    s.running = true;
    // The old wait must be cleared before resuming, because the coroutine writes its next one
    // during resume().
    s.kind = Slot::WaitKind::None;
    s.condition = nullptr;
    auto leaf = s.leaf;
    leaf.resume();
    s.running = false;
    g_current = prev;
    if (s.root.done()) {
        if (auto err = s.root.promise().error) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& e) {
                Debug::LogException(std::string("Unhandled failure in a sequence: ") + e.what());
            } catch (...) {
                Debug::LogException("Unhandled failure in a sequence");
            }
        }
        s.stopped = true;
    }
    if (s.stopped && s.root) {
        s.root.destroy();
        s.root = {};
    }
}

void SequenceRunner::Stop(SequenceId id) {
    for (auto& s : _slots)
        if (s->id == id && !s->stopped) {
            s->stopped = true;
            // A coroutine must not be destroyed while it executes, so Resume does it after the
            // coroutine suspends or ends.
            if (!s->running && s->root) {
                s->root.destroy();
                s->root = {};
            }
        }
}

void SequenceRunner::StopOwnedBy(const Component* owner) {
    for (auto& s : _slots)
        if (s->owner == owner && !s->stopped) Stop(s->id);
}

void SequenceRunner::StopAll() {
    for (auto& s : _slots) {
        s->stopped = true;
        if (s->root && !s->running) {
            s->root.destroy();
            s->root = {};
        }
    }
    // During a tick the snapshot still points at the slots, so Tick collects them itself at its
    // end.
    if (!_ticking) Collect();
}

bool SequenceRunner::IsRunning(SequenceId id) const {
    for (auto& s : _slots)
        if (s->id == id) return !s->stopped;
    return false;
}

std::size_t SequenceRunner::Count() const {
    return static_cast<std::size_t>(std::count_if(_slots.begin(), _slots.end(), [](auto& s) { return !s->stopped; }));
}

void SequenceRunner::Tick() {
    _ticking = true;
    std::vector<Slot*> snapshot;
    snapshot.reserve(_slots.size());
    for (auto& s : _slots) snapshot.push_back(s.get());
    for (Slot* s : snapshot) {
        if (s->stopped || s->running) continue;
        // The alive token is tested first because the owner pointer may dangle once it reads
        // false. Deactivation ends the sequence for good; reactivating the object doesn't bring it
        // back.
        if (s->owner && (!*s->ownerAlive || !s->owner->gameObject || !s->owner->gameObject->activeInHierarchy())) {
            Stop(s->id);
            continue;
        }
        bool ready = false;
        switch (s->kind) {
            case Slot::WaitKind::None:
            case Slot::WaitKind::Frame: ready = _time.frameCount >= s->minFrame; break;
            case Slot::WaitKind::Scaled:
                ready = _time.frameCount >= s->minFrame && _time.time + kTimeEpsilon >= s->wakeTime;
                break;
            case Slot::WaitKind::Unscaled:
                ready = _time.frameCount >= s->minFrame && _time.unscaledTime + kTimeEpsilon >= s->wakeTime;
                break;
            case Slot::WaitKind::Condition:
                ready = _time.frameCount >= s->minFrame && (!s->condition || s->condition());
                break;
        }
        if (ready) Resume(*s);
    }
    _ticking = false;
    Collect();
}

void SequenceRunner::Collect() {
    std::erase_if(_slots, [](auto& s) { return s->stopped && !s->running && !s->root; });
}

}  // namespace engine
