// Timed sequences: coroutines that a component starts and the frame loop resumes.
// A sequence runs at once to its first wait and ends with its object (deactivated or
// destroyed), or when its component stops all its sequences. Every resumption goes through
// the scheduler's queue (no symmetric transfer), so sequences stay portable.
#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

class SequenceScheduler;

class Sequence {
 public:
  struct promise_type {
    SequenceScheduler* scheduler = nullptr;
    std::uint32_t slot = 0;
    std::exception_ptr failure;

    Sequence get_return_object() { return Sequence(CoroutineHandle<promise_type>::from_promise(*this)); }
    SuspendAlways initial_suspend() noexcept { return {}; }
    SuspendAlways final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
  };
  using Handle = CoroutineHandle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (handle) handle.destroy();
      handle = std::exchange(other.handle, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  ~Sequence() {
    if (handle) handle.destroy();
  }

  /// Gives up ownership of the coroutine (the scheduler takes it).
  Handle Release() { return std::exchange(handle, {}); }

 private:
  explicit Sequence(Handle h) : handle(h) {}
  Handle handle;
};

/// Awaiter that suspends until a given scene time (or the next frame).
struct WaitAwaiter {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const;
  void await_resume() const noexcept {}
};

/// Suspends for `seconds` of scene time; 0 or less resumes on the next frame.
[[nodiscard]] inline WaitAwaiter Wait(double seconds) { return WaitAwaiter{seconds}; }
/// Suspends until the next frame.
[[nodiscard]] inline WaitAwaiter NextFrame() { return WaitAwaiter{0}; }

}  // namespace engine
