#pragma once
// A small simulated world for the ad providers' tests: the timeline, the
// callback dispatcher (main thread or a worker), the main-thread hand-over
// queue, a settable network state, focus changes and the `ad` records,
// driven frame by frame in the engine's order (hand-over, the world's due
// events, then the worker's batch at the end of the tick).

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine/core/MainThreadQueue.hpp"
#include "platform/engine/text/Json.hpp"
#include "platform/sim/Profile.hpp"
#include "platform/sim/SimContext.hpp"
#include "platform/sim/SimTimeline.hpp"

namespace hunt::test {

class SimAdWorld {
 public:
  static constexpr double kFrame = 1.0 / 60;

  explicit SimAdWorld(bool otherThread = false, uint64_t seed = 1) : dispatcher(otherThread) {
    ctx.timeline = &timeline;
    ctx.dispatcher = &dispatcher;
    ctx.mainThread = &mainThread;
    ctx.network = [this] { return network; };
    ctx.record = [this](std::string_view kind, Json fields) {
      // Records are the main thread's alone.
      EXPECT_EQ(std::this_thread::get_id(), main_) << "record " << DumpJson(fields) << " off the main thread";
      Json record = Json::object();
      record["rt"] = now;
      record["k"] = std::string(kind);
      for (auto& [key, value] : fields.items()) record[key] = value;
      records.push_back(std::move(record));
    };
    ctx.setFocus = [this](bool focused) {
      EXPECT_EQ(std::this_thread::get_id(), main_);
      journal.push_back(focused ? "focus:true" : "focus:false");
      ctx.record("focus", Json{{"value", focused}});
    };
    ctx.seed = seed;
  }

  // One frame of the world.
  void Frame() {
    now += kFrame;
    timeline.SetNow(now);
    mainThread.RunPending();
    timeline.RunDue();
    dispatcher.Flush();
  }
  void Run(double seconds) {
    const double end = now + seconds - 1e-9;
    while (now < end) Frame();
  }

  // The `ad` records whose call is `call`.
  std::vector<Json> Calls(std::string_view call) const {
    std::vector<Json> out;
    for (const Json& r : records)
      if (r["k"] == "ad" && r.value("call", "") == call) out.push_back(r);
    return out;
  }
  // The event names of the `ad` event records, in order.
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (const Json& r : Calls("event")) out.push_back(r["event"].get<std::string>());
    return out;
  }
  // The first `ad` event record named `event`, or null.
  Json Event(std::string_view event) const {
    for (const Json& r : Calls("event"))
      if (r["event"] == event) return r;
    return nullptr;
  }
  bool onMain() const { return std::this_thread::get_id() == main_; }

  SimTimeline timeline;
  CallbackDispatcher dispatcher;
  MainThreadQueue mainThread;
  NetworkState network = NetworkState::Wifi;
  double now = 0;
  std::vector<Json> records;
  // What the program's callbacks saw, with the focus changes among them
  // (main-thread callbacks only).
  std::vector<std::string> journal;
  SimContext ctx;

 private:
  std::thread::id main_ = std::this_thread::get_id();
};

// A provider section from JSON text, read by the real profile parser.
inline Profile::Provider ProviderProfile(std::string_view section, std::string_view json) {
  const Profile p = Profile::Parse("{\"" + std::string(section) + "\": " + std::string(json) + "}");
  return section == "mediation" ? p.mediation : p.adNetwork;
}

}  // namespace hunt::test
