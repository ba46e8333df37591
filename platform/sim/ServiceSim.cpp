/*
 * Moves calls between threads, the timeline and the program for one simulated service. Run and
 * Record act directly on the main thread and otherwise go through HandOver. After and HandOver
 * both wrap their call with a weak reference to alive_, tested just before the call runs.
 */
#include "platform/sim/ServiceSim.hpp"

#include <string>
#include <utility>

#include "platform/engine/core/MainThreadQueue.hpp"

namespace hunt {

ServiceSim::ServiceSim(const SimContext& ctx) : ctx_(ctx), mainThread_(std::this_thread::get_id()) {}

double ServiceSim::now() const { return ctx_.timeline ? ctx_.timeline->now() : 0.0; }

void ServiceSim::HandOver(std::function<void()> call) const {
  if (!ctx_.mainThread) {
    call();
    return;
  }
  ctx_.mainThread->Post([alive = std::weak_ptr<const bool>(alive_), call = std::move(call)] {
    if (!alive.expired()) call();
  });
}

void ServiceSim::Run(std::function<void()> call) const {
  if (onMainThread()) {
    call();
  } else {
    HandOver(std::move(call));
  }
}

void ServiceSim::After(double seconds, std::function<void()> event) const {
  // Without a timeline the event is dropped, not run early.
  if (!ctx_.timeline) return;
  ctx_.timeline->After(seconds, [alive = std::weak_ptr<const bool>(alive_), event = std::move(event)] {
    if (!alive.expired()) event();
  });
}

void ServiceSim::Record(std::string_view kind, Json fields) const {
  if (!ctx_.record) return;
  if (onMainThread()) {
    ctx_.record(kind, std::move(fields));
    return;
  }
  // The transcript is not shared with other threads; the record keeps its
  // place among this service's records, one frame later.
  HandOver([this, kind = std::string(kind), fields = std::move(fields)]() mutable {
    // Here kind is an owned string, because the caller's view may have ended before the queue gets
    // to this.
    ctx_.record(kind, std::move(fields));
  });
}

void ServiceSim::Deliver(std::function<void()> callback) const {
  if (ctx_.dispatcher) {
    ctx_.dispatcher->Call(std::move(callback));
  } else if (callback) {
    callback();
  }
}

}  // namespace hunt
