/*
 * Ties co_await to the scheduler: each await_suspend hands over the slot that Allocate stored in
 * the promise, so the wait is recorded against that sequence and ResumeDue can resume it later.
 */
#include "platform/engine/time/Sequence.hpp"

#include <string>

#include "platform/engine/core/Debug.hpp"
#include "platform/engine/time/Scheduler.hpp"

namespace hunt {

void Sequence::promise_type::unhandled_exception() {
  // Like the engine: the failing sequence ends with an error line; the game
  // goes on.
  try {
    // Rethrown so that its type picks the message. Once swallowed, the coroutine reaches its final
    // suspend, so Run finishes it as completed and its waiters still resume.
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Exception in a sequence: ") + e.what());
  } catch (...) {
    Debug::LogError("Exception in a sequence");
  }
}

void WaitForSeconds::await_suspend(Sequence::Handle h) const {
  h.promise().scheduler->WaitGameTime(h.promise().slot, seconds);
}

void WaitForSecondsRealtime::await_suspend(Sequence::Handle h) const {
  h.promise().scheduler->WaitRealTime(h.promise().slot, seconds);
}

void NextFrame::await_suspend(Sequence::Handle h) const {
  h.promise().scheduler->WaitNextFrame(h.promise().slot);
}

void WaitUntil::await_suspend(Sequence::Handle h) {
  // Moves the predicate out, so a named WaitUntil serves only one co_await.
  h.promise().scheduler->WaitCondition(h.promise().slot, std::move(predicate));
}

void WaitForSequence::await_suspend(Sequence::Handle h) const {
  h.promise().scheduler->WaitFor(h.promise().slot, target);
}

void detail::ChildSequenceAwaiter::await_suspend(Sequence::Handle parent) {
  parent.promise().scheduler->StartChild(std::move(child), parent.promise().slot);
}

}  // namespace hunt
