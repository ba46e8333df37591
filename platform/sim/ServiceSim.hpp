#pragma once
// ServiceSim: the plumbing every simulated outside service is built on, so
// that each simulator only says what its service does.
//
//   ServiceSim(ctx)              copies the world's context; the thread that
//                                builds it is the main thread
//   -- Time and network
//   now()                        the world's real time (s)
//   online()                     the device has some network now
//   -- Threads
//   onMainThread()               the caller is on the main thread
//   Run(call)                    runs `call` now on the main thread; called from
//                                another thread (a program callback on the
//                                worker calling back in), hands it to the main
//                                thread, where it runs early in the next frame
//   -- Out of the service
//   After(seconds, event)        a timeline event of real time, on the main thread
//   Record(kind, fields)         a transcript record; off the main thread it is
//                                handed to the main thread first
//   Masked(id)                   an identifier or key the program handed over,
//                                as records show it
//   Deliver(callback)            calls into the program through the dispatcher:
//                                at once, or on the worker at the end of the tick
//
// Invariants: records are written on the main thread only; timeline events
// and handed-over calls never run once the service is gone. Callbacks given
// to Deliver may run on the worker: they carry values, never references into
// the service. Without a hand-over queue in the context (a bare test world),
// calls from other threads run where they are made.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "platform/engine/text/Json.hpp"
#include "platform/sim/SimContext.hpp"

namespace hunt {

class ServiceSim {
 public:
  explicit ServiceSim(const SimContext& ctx);
  ServiceSim(const ServiceSim&) = delete;
  ServiceSim& operator=(const ServiceSim&) = delete;

  double now() const;
  bool online() const { return ctx_.online(); }

  bool onMainThread() const { return std::this_thread::get_id() == mainThread_; }
  void Run(std::function<void()> call) const;

  void After(double seconds, std::function<void()> event) const;
  void Record(std::string_view kind, Json fields) const;
  void Deliver(std::function<void()> callback) const;
  std::string Masked(std::string_view id) const { return ctx_.Masked(id); }

 private:
  // Posts `call` to the main thread; it runs only while the service lives.
  void HandOver(std::function<void()> call) const;

  SimContext ctx_;
  std::thread::id mainThread_;
  // Events and hand-overs hold a weak reference: both run on the main thread,
  // as does the destructor, so an expired reference means the service is gone.
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace hunt
