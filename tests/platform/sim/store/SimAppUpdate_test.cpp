// The simulated in-app update service: the update information per profile
// and network, the flexible flow (start, download, complete), and the flow
// awaited by a timed sequence with completions from the service's thread.

#include <gtest/gtest.h>

#include "platform/sim/SimServiceFixture.hpp"
#include "platform/sim/store/SimAppUpdate.hpp"
#include "support/EngineFixture.hpp"

namespace hunt {
namespace {

using test::SimWorld;

// The tests drive a simulated in-app update service on a simulated clock. A SimWorld supplies the
// time, the network state and the log of records, and a SimAppUpdate is built on its context from
// a store profile that decides what the store has to offer. The flow goes in order: the result of
// the information request is handed to the start, and the completion needs a download that the
// start finished. An operation's result is read only after the world has been moved far enough for
// it to be done. The last test runs the same flow inside the engine, with completions arriving off
// the main thread.
Profile::Store WithUpdate(Profile::Store::Update update) {
  Profile::Store p;
  p.update = update;
  return p;
}

TEST(SimAppUpdateTest, InfoFollowsTheProfileAfterTheDelay) {
  using U = Profile::Store::Update;
  struct Case {
    U update;
    StoreErrorCode error;
    UpdateAvailability availability;
    std::optional<int> staleness;
  };
  for (const Case& c :
       {Case{U::Available, StoreErrorCode::NoError, UpdateAvailability::UpdateAvailable,
             SimAppUpdate::kStalenessDays},
        Case{U::None, StoreErrorCode::NoError, UpdateAvailability::UpdateNotAvailable, std::nullopt},
        Case{U::Error, StoreErrorCode::InternalError, UpdateAvailability::Unknown, std::nullopt}}) {
    SCOPED_TRACE(UpdateAvailabilityName(c.availability));
    SimWorld world;
    SimAppUpdate sim(world.context(), WithUpdate(c.update));
    const auto op = sim.GetAppUpdateInfo();
    // The two steps bracket the deadline: still pending 0.05 s before the delay is up, done 0.05 s
    // after it.
    world.Advance(SimAppUpdate::kInfoDelay - 0.05);
    EXPECT_FALSE(op.isDone());
    world.Advance(0.1);
    ASSERT_TRUE(op.isDone());
    EXPECT_EQ(op.result().error, c.error);
    EXPECT_EQ(op.result().info.availability, c.availability);
    EXPECT_EQ(op.result().info.clientVersionStalenessDays, c.staleness);
    const Json answer = world.Answer("store", "call", "update_info");
    EXPECT_EQ(answer["result"], StoreErrorName(c.error));
    EXPECT_EQ(answer["availability"], UpdateAvailabilityName(c.availability));
    // An unknown staleness must be recorded as JSON null, so that it can't be mistaken for a count
    // of days.
    EXPECT_EQ(answer["staleness_days"], c.staleness ? Json(*c.staleness) : Json(nullptr));
  }
}

TEST(SimAppUpdateTest, FlexibleFlowDownloadsThenInstallsOnce) {
  SimWorld world;
  SimAppUpdate sim(world.context(), WithUpdate(Profile::Store::Update::Available));
  auto info = sim.GetAppUpdateInfo();
  // Exactly the delay is enough: the result is read on the next line with no isDone check.
  world.Advance(SimAppUpdate::kInfoDelay);
  auto start = sim.StartUpdate(info.result().info, {});
  world.Advance(SimAppUpdate::kDownloadSeconds - 0.05);
  EXPECT_FALSE(start.isDone());
  world.Advance(0.1);
  ASSERT_TRUE(start.isDone());
  EXPECT_EQ(start.result().error, StoreErrorCode::NoError);
  // The start operation ends once the update is downloaded. Installing it is a separate step,
  // asked for by CompleteUpdate below.
  EXPECT_EQ(start.result().status, AppUpdateStatus::Downloaded);
  // Record 0 is the request itself, so these fields show what the empty options stand for: a
  // flexible update that may not delete asset packs.
  const Json asked = world.Records("store", "call", "update_start").at(0);
  EXPECT_EQ(asked["type"], "flexible");
  EXPECT_EQ(asked["allow_asset_pack_deletion"], false);

  auto complete = sim.CompleteUpdate();
  world.Advance(SimAppUpdate::kInstallSeconds + 0.02);
  ASSERT_TRUE(complete.isDone());
  EXPECT_EQ(complete.result(), StoreErrorCode::NoError);
  EXPECT_EQ(world.Answer("store", "call", "update_complete")["result"], "NoError");

  // The first completion used up the download, so a second one has nothing to install. It is
  // refused within one frame instead of after the install time.
  auto again = sim.CompleteUpdate();
  world.Frame();
  ASSERT_TRUE(again.isDone());
  EXPECT_EQ(again.result(), StoreErrorCode::DownloadNotPresent);
}

TEST(SimAppUpdateTest, NothingToStartWithoutAnAvailableUpdate) {
  for (auto update : {Profile::Store::Update::None, Profile::Store::Update::Error}) {
    SimWorld world;
    SimAppUpdate sim(world.context(), WithUpdate(update));
    auto info = sim.GetAppUpdateInfo();
    world.Advance(SimAppUpdate::kInfoDelay);
    // The information passed on is what this store answered: not available for None, unknown for
    // Error. Neither may start a download, and the refusal takes only one frame.
    auto start = sim.StartUpdate(info.result().info, {});
    world.Frame();
    ASSERT_TRUE(start.isDone());
    EXPECT_EQ(start.result().error, StoreErrorCode::UpdateUnavailable);
    EXPECT_EQ(start.result().status, AppUpdateStatus::Failed);
  }
  // The store has one, but the program passes information that says none.
  SimWorld world;
  SimAppUpdate sim(world.context(), WithUpdate(Profile::Store::Update::Available));
  auto start = sim.StartUpdate(AppUpdateInfo{}, {});
  world.Frame();
  EXPECT_EQ(start.result().error, StoreErrorCode::UpdateUnavailable);
}

TEST(SimAppUpdateTest, OfflineRequestsFailWithANetworkError) {
  SimWorld world;
  SimAppUpdate sim(world.context(), WithUpdate(Profile::Store::Update::Available));
  // Built by hand, because no information request succeeds in this test and the start refuses
  // information that doesn't say an update is available.
  AppUpdateInfo available{UpdateAvailability::UpdateAvailable, 3, 2, 2};

  world.network = NetworkState::None;
  auto info = sim.GetAppUpdateInfo();
  auto offlineStart = sim.StartUpdate(available, {});
  world.Frame();
  EXPECT_EQ(offlineStart.result().error, StoreErrorCode::NetworkError);
  world.Advance(SimAppUpdate::kInfoDelay);
  EXPECT_EQ(info.result().error, StoreErrorCode::NetworkError);

  // Lost during the download: nothing to install afterwards.
  world.network = NetworkState::Wifi;
  auto start = sim.StartUpdate(available, {});
  // The network has to drop while the download is running, so this step must stay shorter than
  // kDownloadSeconds.
  world.Advance(1);
  world.network = NetworkState::None;
  world.Advance(SimAppUpdate::kDownloadSeconds);
  EXPECT_EQ(start.result().error, StoreErrorCode::NetworkError);
  // Back online before completing, so the refusal can only come from the missing download and not
  // from the network.
  world.network = NetworkState::Wifi;
  auto complete = sim.CompleteUpdate();
  world.Frame();
  EXPECT_EQ(complete.result(), StoreErrorCode::DownloadNotPresent);
}

// The facade's flow, written as a timed sequence that polls the operations.
// The predicates capture by reference: GCC 12 destroys a lambda written
// inside a co_await expression twice, which breaks owning captures.
class Updater : public Behaviour {
 public:
  // Not owned. It must be set before Run starts, since the sequence uses it at once.
  AppUpdate* store = nullptr;
  std::vector<std::string> log;

  // The operations are locals of the coroutine, so they live across each wait and the references
  // held by the predicates stay valid. An error doesn't stop the sequence: it goes into the log
  // and the next step is still tried, so the log shows where a flow went wrong.
  Sequence Run() {
    auto info = store->GetAppUpdateInfo();
    co_await WaitUntil([&] { return info.isDone(); });
    log.push_back("info " + std::string(StoreErrorName(info.result().error)));
    auto start = store->StartUpdate(info.result().info, {});
    co_await WaitUntil([&] { return start.isDone(); });
    log.push_back("started " + std::string(AppUpdateStatusName(start.result().status)));
    auto complete = store->CompleteUpdate();
    co_await WaitUntil([&] { return complete.isDone(); });
    log.push_back("complete " + std::string(StoreErrorName(complete.result())));
  }
};

class SimAppUpdateEngineTest : public test::EngineTest {};

TEST_F(SimAppUpdateEngineTest, OtherThreadCompletionsAreAwaitedByASequence) {
  SimWorld world(/*otherThread=*/true);
  SimAppUpdate sim(world.context(), WithUpdate(Profile::Store::Update::Available));
  Updater* updater = GameObject::Create("updater")->AddComponent<Updater>();
  updater->store = &sim;
  // Atomic because the completion handler below adds to it on the service's thread.
  std::atomic<int> completedOffMain = 0;
  updater->StartCoroutine(updater->Run());
  // A second information request, independent of the sequence's own. The sequence only polls, so
  // this handler is what shows the thread completions run on: it adds 1 when called off the main
  // thread.
  sim.GetAppUpdateInfo().OnCompleted(
      [&](const AppUpdateInfoResult&) { completedOffMain += !world.onMain(); });
  // 360 frames, six seconds at 60 a second, have to cover the information, download and install
  // times one after another. The world moves before the engine in each turn, so the sequence can
  // see a completion in the same turn.
  for (int frame = 0; frame < 60 * 6; ++frame) {
    world.Frame();
    engine().Step();
  }
  ASSERT_EQ(updater->log.size(), 3u);
  EXPECT_EQ(updater->log[0], "info NoError");
  EXPECT_EQ(updater->log[1], "started Downloaded");
  EXPECT_EQ(updater->log[2], "complete NoError");
  EXPECT_EQ(completedOffMain, 1);
  // Completions run on the other thread, but no record may be written from there.
  EXPECT_EQ(world.recordsOffMain, 0);
}

}  // namespace
}  // namespace hunt
