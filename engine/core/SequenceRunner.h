#pragma once
// Runs the started sequences of one scene: resumes each once its wait is over, ends those whose
// owner has gone or been deactivated. Owned by the Scene.
#include <memory>
#include <vector>

#include "engine/core/Sequence.h"

namespace engine {

class Component;
struct TimeState;

class SequenceRunner {
public:
    explicit SequenceRunner(const TimeState& time) : _time(time) {}
    ~SequenceRunner();

    SequenceId Start(Component* owner, Sequence seq);
    void Stop(SequenceId id);
    void StopOwnedBy(const Component* owner);
    void StopAll();
    // Resumes every sequence whose wait is over (one pass, a snapshot of the list).
    void Tick();
    bool IsRunning(SequenceId id) const;
    std::size_t Count() const;

    // Used by the wait awaitables.
    struct Slot;
    static Slot* Current();

private:
    void Resume(Slot& slot);
    void Collect();
    const TimeState& _time;
    std::vector<std::unique_ptr<Slot>> _slots;
    std::uint64_t _nextId = 1;
    bool _ticking = false;
};

struct SequenceRunner::Slot {
    enum class WaitKind { None, Frame, Scaled, Unscaled, Condition };
    SequenceId id;
    Component* owner = nullptr;
    std::shared_ptr<bool> ownerAlive;
    Sequence::Handle root;
    std::coroutine_handle<> leaf;
    WaitKind kind = WaitKind::None;
    double wakeTime = 0;
    long minFrame = 0;
    std::function<bool()> condition;
    bool stopped = false;
    bool running = false;
    const TimeState* time = nullptr;
};

}  // namespace engine
