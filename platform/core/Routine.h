#pragma once
// Timed routines as C++20 coroutines. A routine is a function returning
// Routine that waits with
//     co_await WaitForSeconds{2};          // scaled game time
//     co_await WaitForSecondsRealtime{1};  // unscaled time
//     co_await NextFrame{};
// Start it with Component::StartCoroutine; the engine resumes it after the
// frame's Update callbacks.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};

class Routine {
  public:
    enum class WaitKind { None, NextFrame, ScaledTime, RealTime };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitSeconds = 0;  // relative; made absolute by the scheduler

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(WaitForSeconds w) {
            waitKind = WaitKind::ScaledTime;
            waitSeconds = w.seconds;
            return {};
        }
        std::suspend_always await_transform(WaitForSecondsRealtime w) {
            waitKind = WaitKind::RealTime;
            waitSeconds = w.seconds;
            return {};
        }
        std::suspend_always await_transform(NextFrame) {
            waitKind = WaitKind::NextFrame;
            waitSeconds = 0;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }

    Handle Release() { return std::exchange(m_handle, {}); }

  private:
    explicit Routine(Handle h) : m_handle(h) {}
    Handle m_handle;
};

// Identifies a started routine. A default handle, or one whose routine has
// ended, stops nothing.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
