#pragma once
// Timed sequences: C++20 coroutines started on a component, written top to bottom:
//
//   Sequence NightSteps() {
//       while (hour != morning) {
//           co_await Wait(0.09f);        // scaled seconds; time scale 0 stands still
//           Check();
//       }
//       co_await NextFrame();
//       co_await OtherSequence();        // runs the inner sequence to its end
//   }
//   StartSequence(NightSteps());
//
// A started sequence runs at once up to its first wait. It ends when its owner's object is
// deactivated or destroyed and never resumes after that. A wait of less than a frame ends on the
// next frame. An exception escaping a started sequence ends it and goes to the debug log; one
// escaping an awaited inner sequence reaches the sequence that awaited it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class SequenceRunner;

class [[nodiscard]] Sequence {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto c = h.promise().continuation;
                return c ? c : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : _h(h) {}
    Sequence(Sequence&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (_h) _h.destroy();
    }

    bool Valid() const { return static_cast<bool>(_h); }
    Handle Release() { return std::exchange(_h, {}); }

    // Awaiting a sequence runs it inside the awaiting one.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    Awaiter operator co_await() && { return Awaiter{_h}; }
    Awaiter operator co_await() & { return Awaiter{_h}; }

private:
    Handle _h;
};

// Waits. They must be awaited inside a started sequence.
struct WaitSeconds {
    float seconds;
    bool unscaled = false;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};
struct WaitUntilTrue {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

inline WaitSeconds Wait(float seconds) { return {seconds, false}; }
inline WaitSeconds WaitUnscaled(float seconds) { return {seconds, true}; }
inline WaitFrame NextFrame() { return {}; }
// Checked once a frame, from the next frame on. With g++ 12, name the awaiter before awaiting it
// when the condition captures owning values (`auto w = WaitUntil(...); co_await w;`): the
// compiler may end the life of a temporary awaiter's captures too early.
inline WaitUntilTrue WaitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

// Identifies a started sequence so that it can be stopped.
struct SequenceId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const SequenceId&) const = default;
};

}  // namespace engine
