#pragma once
// Timed sequences: C++20 coroutines that read like their description.
//
//   Sequence GamePlay::levelComplete() {
//     co_await WaitForSeconds(1);   // scaled game time
//     winGame();
//   }
//   StartCoroutine(levelComplete());
//
// Awaitables: WaitForSeconds (scaled game time), WaitForSecondsRealtime,
// NextFrame, WaitUntil(predicate), another Sequence (runs it and waits for its
// end), a CoroutineHandle (waits for that sequence's end) and an
// AsyncOperation (waits until it is done).
//
// Rules: the body runs at once up to its first wait, inside StartCoroutine.
// Every wait, even of 0 s, resumes on a later frame, after the updates and
// before late update. A sequence belongs to the behaviour that started it and
// stops with its object's deactivation or destruction, or by its handle.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace hunt {

class Scheduler;
class AsyncOperation;

// Identifies a started sequence; stale handles are harmless.
struct CoroutineHandle {
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0: no sequence
  explicit operator bool() const { return generation != 0; }
  friend bool operator==(CoroutineHandle, CoroutineHandle) = default;
};

class Sequence {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;  // set when started
    uint32_t slot = 0;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Only the engine's awaitables may be awaited (anything else has no
    // await_transform and does not compile): a foreign awaitable would
    // suspend the sequence with nobody to resume it.
    template <class A>
    requires(std::remove_cvref_t<A>::kSequenceAwaitable) A && await_transform(A&& awaitable) {
      return std::forward<A>(awaitable);
    }
    auto await_transform(Sequence&& child);
    auto await_transform(CoroutineHandle started);
    // Defined with AsyncOperation.
    auto await_transform(const AsyncOperation& operation);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  // A sequence that was never started is simply dropped.
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine frame to the scheduler.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  Handle handle_;
};

// Scaled game time: resumes on the first frame whose game time reaches
// the frame time of the wait plus `seconds`. Frozen at time scale 0.
struct WaitForSeconds {
  static constexpr bool kSequenceAwaitable = true;
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Real time (ignores the time scale).
struct WaitForSecondsRealtime {
  static constexpr bool kSequenceAwaitable = true;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes on the next frame.
struct NextFrame {
  static constexpr bool kSequenceAwaitable = true;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes on the first later frame on which the predicate holds (checked once
// per frame, in the resume phase).
//
// GCC 12 destroys a lambda written inside a co_await expression twice. A
// predicate that captures only pointers and references (`[this]`, `[&]`) is
// safe; one that captures owning values (a shared_ptr, an operation handle)
// must be built in a local first:
//   WaitUntil done([op] { return op.isDone(); });
//   co_await done;
struct WaitUntil {
  static constexpr bool kSequenceAwaitable = true;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}
};

// Waits until the sequence behind the handle has ended (at once when it
// already has, on the next frame).
struct WaitForSequence {
  static constexpr bool kSequenceAwaitable = true;
  explicit WaitForSequence(CoroutineHandle h) : target(h) {}
  CoroutineHandle target;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

namespace detail {
// Starts a child sequence owned like its parent and waits for its end.
struct ChildSequenceAwaiter {
  static constexpr bool kSequenceAwaitable = true;
  Sequence child;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle parent);
  void await_resume() const noexcept {}
};
}  // namespace detail

inline auto Sequence::promise_type::await_transform(Sequence&& child) {
  return detail::ChildSequenceAwaiter{std::move(child)};
}
inline auto Sequence::promise_type::await_transform(CoroutineHandle started) {
  return WaitForSequence(started);
}

}  // namespace hunt
