#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace eng {

// What a suspended routine waits for. The routine runner reads it once per
// frame, after Update, and resumes the routine when it is met; the waits on
// the fixed clock are read after each physics step instead, so that what
// a routine does then happens at the same step at any frame rate.
struct RoutineWait {
    enum class Kind { None, NextFrame, GameSeconds, RealSeconds, Until, FixedStep, FixedGameSeconds, FixedRealSeconds };
    Kind kind = Kind::None;
    long frame = 0;                   // NextFrame: the frame the wait began in; FixedStep: the step
    double until = 0.0;               // GameSeconds / RealSeconds and their fixed kinds: clock time to reach
    std::function<bool()> predicate;  // Until: resume once this is true
};

// State shared by a routine and every awaited task it is running: the
// innermost suspended coroutine, which is the one to resume, and its wait.
struct RoutineState {
    std::coroutine_handle<> leaf;
    RoutineWait wait;
};

namespace detail {
// Clock reads for the awaitables, from the current world.
double GameTimeNow();
double RealTimeNow();
long FrameNow();
double FixedTimeNow();
double FixedRealTimeNow();
long FixedStepNow();

struct PromiseBase {
    std::shared_ptr<RoutineState> state;
    std::exception_ptr error;
    void unhandled_exception() { error = std::current_exception(); }
};

template <class Promise>
void SuspendOn(std::coroutine_handle<Promise> h, RoutineWait wait) {
    h.promise().state->leaf = h;
    h.promise().state->wait = std::move(wait);
}
}  // namespace detail

// The return type of a routine: a coroutine that a component starts with
// StartCoroutine. Write routines as member functions or free functions that
// take parameters by value; a capturing lambda's captures die with it.
class Routine {
public:
    struct promise_type : detail::PromiseBase {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {
        handle_.promise().state = std::make_shared<RoutineState>();
    }
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    RoutineState& state() const { return *handle_.promise().state; }
    // Runs the routine up to its next wait (or its end). A failure inside
    // the routine is rethrown here.
    void Resume();

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

// An awaitable asynchronous function returning T, for use inside routines:
// `int n = co_await CountAsync();`. It runs when awaited, may wait like a
// routine does, and hands its result back to the awaiting coroutine.
template <class T>
class Task {
public:
    struct promise_type : detail::PromiseBase {
        std::optional<T> value;
        std::coroutine_handle<> continuation;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Resumer {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    auto& p = h.promise();
                    p.state->leaf = p.continuation;
                    return p.continuation ? p.continuation : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Resumer{};
        }
        template <class V>
        void return_value(V&& v) {
            value.emplace(std::forward<V>(v));
        }
    };

    explicit Task(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> parent) {
        auto& p = handle_.promise();
        p.state = parent.promise().state;
        p.continuation = parent;
        p.state->leaf = handle_;
        p.state->wait = {};
        return handle_;
    }
    T await_resume() {
        auto& p = handle_.promise();
        if (p.error) std::rethrow_exception(p.error);
        return std::move(*p.value);
    }

private:
    std::coroutine_handle<promise_type> handle_;
};

// Waits until the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        RoutineWait w;
        w.kind = RoutineWait::Kind::NextFrame;
        w.frame = detail::FrameNow();
        detail::SuspendOn(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

// Waits for seconds of game time (scaled by the time scale).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        RoutineWait w;
        w.kind = RoutineWait::Kind::GameSeconds;
        w.until = detail::GameTimeNow() + seconds;
        detail::SuspendOn(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

// Waits for seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        RoutineWait w;
        w.kind = RoutineWait::Kind::RealSeconds;
        w.until = detail::RealTimeNow() + seconds;
        detail::SuspendOn(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

// Waits for the end of the next physics step (after its contacts). The
// routine then runs inside the step, where input and time are the step's.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        RoutineWait w;
        w.kind = RoutineWait::Kind::FixedStep;
        w.frame = detail::FixedStepNow();
        detail::SuspendOn(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

// Waits for seconds of game time counted from the latest physics step, and
// goes on at the end of the step that reaches them: for the rules of the
// game, which must fall on the same step at any frame rate.
struct WaitForFixedSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        RoutineWait w;
        w.kind = RoutineWait::Kind::FixedGameSeconds;
        w.until = detail::FixedTimeNow() + seconds;
        detail::SuspendOn(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

// Waits for seconds of real time on the steps' clock (see Clock), whatever
// the time scale: how long a slow motion lasts, in steps that fall alike at
// any frame rate. It stands still while the game clock does.
struct WaitForFixedSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        RoutineWait w;
        w.kind = RoutineWait::Kind::FixedRealSeconds;
        w.until = detail::FixedRealTimeNow() + seconds;
        detail::SuspendOn(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

// Waits until the predicate holds; checked once per frame. Goes on at once
// when it already holds.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        RoutineWait w;
        w.kind = RoutineWait::Kind::Until;
        w.predicate = predicate;
        detail::SuspendOn(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

// Waits while the predicate holds.
struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        WaitUntil{[p = predicate] { return !p(); }}.await_suspend(h);
    }
    void await_resume() const noexcept {}
};

}  // namespace eng
