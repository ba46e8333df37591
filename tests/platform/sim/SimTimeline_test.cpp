// The outside world's timed events and the worker thread that plays an
// SDK's own thread.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/sim/CallbackThread.hpp"
#include "platform/sim/SimTimeline.hpp"

namespace hunt {
namespace {

TEST(SimTimelineTest, RunsDueEventsInOrderAndDefersOnesScheduledWhileRunning) {
  SimTimeline t;
  std::vector<std::string> seen;
  t.After(1.0, [&] { seen.push_back("b"); });
  t.After(0.5, [&] { seen.push_back("a"); });
  t.After(1.0, [&] {
    seen.push_back("c");
    t.After(0, [&] { seen.push_back("chained"); });
  });
  t.SetNow(0.4);
  t.RunDue();
  EXPECT_TRUE(seen.empty());
  t.SetNow(1.0);
  t.RunDue();
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
  t.RunDue();  // the next frame, same time
  EXPECT_EQ(seen.back(), "chained");
  EXPECT_TRUE(t.empty());
}

TEST(CallbackThreadTest, RunsBatchesOnTheWorkerInOrderAndWaits) {
  CallbackThread worker;
  std::vector<int> order;  // written by the worker only while the main thread waits
  std::atomic<bool> allOnWorker = true;
  const auto main = std::this_thread::get_id();
  for (int batch = 0; batch < 50; ++batch) {
    std::vector<std::function<void()>> callbacks;
    callbacks.reserve(4);
    for (int i = 0; i < 4; ++i)
      callbacks.push_back([&, batch, i] {
        order.push_back(batch * 4 + i);
        if (std::this_thread::get_id() == main) allOnWorker = false;
      });
    worker.RunBatch(std::move(callbacks));
    EXPECT_EQ(order.size(), static_cast<size_t>(batch * 4 + 4));
  }
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], static_cast<int>(i));
  EXPECT_TRUE(allOnWorker);
}

}  // namespace
}  // namespace hunt
