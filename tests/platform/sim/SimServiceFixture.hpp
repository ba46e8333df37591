#pragma once
// A small simulated world for the tests of outside-service simulators: the
// timeline, the callback dispatcher (main thread or worker), the hand-over
// queue, a settable network and the records the services write.
//
//   SimWorld world(otherThread);
//   SimAnalytics sim(world.context(), profile.analytics);
//   world.Advance(0.5);                // frames of real time
//   world.Records("remote", "call", "fetch")

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/core/MainThreadQueue.hpp"
#include "platform/engine/text/Json.hpp"
#include "platform/sim/SimContext.hpp"

namespace hunt::test {

class SimWorld {
 public:
  static constexpr double kFrame = 1.0 / 60;

  explicit SimWorld(bool otherThread = false)
      : dispatcher(otherThread), mainId_(std::this_thread::get_id()) {}

  SimContext context() {
    SimContext ctx;
    ctx.timeline = &timeline;
    ctx.dispatcher = &dispatcher;
    ctx.mainThread = &mainThread;
    ctx.network = [this] { return network; };
    ctx.record = [this](std::string_view kind, Json fields) {
      if (std::this_thread::get_id() != mainId_) ++recordsOffMain;
      Json record = Json{{"k", std::string(kind)}};
      if (fields.is_object())
        for (auto& [key, value] : fields.items()) record[key] = value;
      records.push_back(std::move(record));
    };
    ctx.seed = 7;
    return ctx;
  }

  // One frame as the world runs it: the hand-over queue, the due events,
  // then the worker's batch at the end of the tick.
  void Frame(double dt = kFrame) {
    timeline.SetNow(timeline.now() + dt);
    mainThread.RunPending();
    timeline.RunDue();
    dispatcher.Flush();
  }
  // Frames until `seconds` more of real time have passed.
  void Advance(double seconds) {
    const double until = timeline.now() + seconds - 1e-9;
    while (timeline.now() < until) Frame();
  }

  // Records of `kind` whose `field` equals `value` (all of the kind without a field).
  std::vector<Json> Records(const std::string& kind, const std::string& field = "",
                            const Json& value = nullptr) const {
    std::vector<Json> out;
    for (const Json& r : records)
      if (r["k"] == kind && (field.empty() || (r.contains(field) && r[field] == value))) out.push_back(r);
    return out;
  }
  // The one record of `kind` with `field` = `value` that carries `has` (an answer carries "result").
  Json Answer(const std::string& kind, const std::string& field, const Json& value,
              const std::string& has = "result") const {
    Json found;
    for (const Json& r : Records(kind, field, value))
      if (r.contains(has)) found = r;
    return found;
  }

  bool onMain() const { return std::this_thread::get_id() == mainId_; }

  SimTimeline timeline;
  CallbackDispatcher dispatcher;
  MainThreadQueue mainThread;
  NetworkState network = NetworkState::Wifi;
  std::vector<Json> records;
  std::atomic<int> recordsOffMain = 0;

 private:
  std::thread::id mainId_;
};

}  // namespace hunt::test
