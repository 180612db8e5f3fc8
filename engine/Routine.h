#pragma once
// Routines: C++20 coroutines hosted by a component.
//   engine::Routine Blink(Foo* self) { co_await engine::WaitForSeconds(1); ... }
//   host->StartCoroutine(Blink(this));
// A routine runs synchronously up to its first wait. Write routines as member
// functions or free functions taking their arguments by value: a capturing lambda's
// captures die with the lambda, not with the coroutine.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, FixedStep, EndOfFrame, Until, Routine };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;                 // game or real time the wait ends
    std::function<bool()> predicate;  // for Until
    std::uint64_t routineId = 0;      // for Routine
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        // A routine awaited inside another runs as a child on the same host.
        struct ChildAwaiter {
            std::coroutine_handle<promise_type> child;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> parent);
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& child);
        template <class A>
        A&& await_transform(A&& a) noexcept {
            return static_cast<A&&>(a);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

private:
    Handle h_;
};

// Handle of a running routine; awaiting it waits until it ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    bool running() const;
    explicit operator bool() const { return id_ != 0; }
    bool await_ready() const noexcept { return !running(); }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitState{WaitKind::Routine, 0, {}, id_};
    }
    void await_resume() const noexcept {}

private:
    std::uint64_t id_ = 0;
};

namespace detail {
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(state); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Game time (stands still at time scale 0).
detail::WaitAwaiter WaitForSeconds(double seconds);
// Real time.
detail::WaitAwaiter WaitForSecondsRealtime(double seconds);
detail::WaitAwaiter NextFrame();
detail::WaitAwaiter WaitForFixedUpdate();
detail::WaitAwaiter WaitForEndOfFrame();
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate);

}  // namespace engine
