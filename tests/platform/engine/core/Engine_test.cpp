// The engine's services around the frame loop: the clock and time scale,
// the settings flushes, focus, quit, the hand-over queue, the transcript
// envelope, and references to destroyed objects.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <thread>

#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

// Drives the engine through the fixture one frame or a span of time at a time, and reads the
// effects from the static services, the transcript's records and the probes' journal. Much of it
// pins down when a change shows: at once, at the next frame, or once the current frame has ended.
// Transcript records are JSON objects whose "k" field tells their kind, which is how the tests
// count them.
class EngineCoreTest : public EngineTest {};

TEST_F(EngineCoreTest, TimeScaleAppliesFromTheNextFrameAndIsRecorded) {
  Frames(1);
  Time::setTimeScale(0.5f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60);  // this frame is already measured
  Frames(1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f / 60);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60);
  Time::setTimeScale(-1);  // refused
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  const auto& records = engine().transcript().records();
  int scales = 0;
  for (const Json& r : records) scales += r["k"] == "timescale";
  // The refused -1 leaves no transcript record, only the single log line checked next.
  EXPECT_EQ(scales, 1);
  EXPECT_EQ(LogLines().size(), 1u);
}

TEST_F(EngineCoreTest, WallClockIsVirtualAndCountsTimeWithoutFrames) {
  engine();
  const DateTime start = DateTime::UtcNow();
  EXPECT_EQ(start.ToIso8601(), "2026-01-01T09:00:00.000Z");
  engine().RunSeconds(1);
  engine().PassTimeWithoutFrames(3600);
  // One second of frames plus 3600 seconds without them is 3601 s, or 1 + 1/3600 hours.
  EXPECT_NEAR((DateTime::UtcNow() - start).TotalHours(), 1.0 + 1.0 / 3600, 1e-9);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 3601, 1e-3);
  EXPECT_NEAR(Time::unscaledTime(), 1, 1e-5);  // no frames ran meanwhile
}

class FocusProbe : public Behaviour {
 public:
  std::vector<bool> seen;
  void OnApplicationFocus(bool focus) override { seen.push_back(focus); }
};

// Flushes are counted from the transcript, so the count also covers earlier ones: 0, then 1 after
// the changed frame, then 2 on losing focus with no frame in between.
TEST_F(EngineCoreTest, ChangedFramesFlushTheStoreAndFocusLossFlushesAtOnce) {
  auto flushes = [this] {
    int n = 0;
    for (const Json& r : engine().transcript().records()) n += r["k"] == "prefs" && r["call"] == "flush";
    return n;
  };
  Frames(1);
  EXPECT_EQ(flushes(), 0);  // nothing changed
  PlayerPrefs::SetInt("Coins", 300);
  EXPECT_EQ(flushes(), 0);
  Frames(1);
  EXPECT_EQ(flushes(), 1);
  auto* p = GameObject::Create("F")->AddComponent<FocusProbe>();
  PlayerPrefs::SetInt("Coins", 450);
  engine().SetFocus(false);
  EXPECT_EQ(flushes(), 2);
  // The hook must not fire for a repeated state, so the probe sees two calls for three SetFocus
  // calls.
  engine().SetFocus(false);  // no change, no call
  engine().SetFocus(true);
  EXPECT_EQ(p->seen, (std::vector<bool>{false, true}));
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 450);
}

TEST_F(EngineCoreTest, QuitTakesEffectAfterTheCurrentFrame) {
  Probe* p = MakeProbe("P");
  Frames(1);
  // Drops the creation and start lines, leaving only what runs after the quit request.
  journal_.Take();
  Application::Quit();
  EXPECT_FALSE(engine().hasQuit());
  Frames(1);
  EXPECT_TRUE(engine().hasQuit());
  EXPECT_EQ(journal_.Take(), (std::vector<std::string>{"P.Update", "P.LateUpdate"}));
  Frames(5);  // nothing runs after quitting
  EXPECT_TRUE(journal_.Take().empty());
  EXPECT_EQ(engine().transcript().records().back()["k"], "quit");
  (void)p;
}

TEST_F(EngineCoreTest, CallbacksFromOtherThreadsRunOnTheMainThreadInOrder) {
  Frames(1);
  std::vector<int> got;
  const auto mainThread = std::this_thread::get_id();
  bool onMain = true;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i)
      engine().mainThread().Post([&, i] {
        got.push_back(i);
        onMain = onMain && std::this_thread::get_id() == mainThread;
      });
  });
  // Joining first means every Post has been made before the checks. The list needs no lock,
  // because the posted callbacks only run inside Frames on this thread.
  worker.join();
  EXPECT_TRUE(got.empty());
  Frames(1);
  ASSERT_EQ(got.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(got[static_cast<size_t>(i)], i);
  EXPECT_TRUE(onMain);
}

TEST_F(EngineCoreTest, TranscriptRecordsOpenWithTheEnvelope) {
  std::ostringstream out;
  // Two frames at 1/60 s give t = 0.033333 and 33 ms on the wall clock. The frames themselves
  // write nothing here, so the output is just the two log records, one JSON object to a line.
  engine().transcript().SetSink(&out);
  Frames(2);
  Debug::Log("hello");
  Debug::LogWarning("careful");
  EXPECT_EQ(out.str(),
            "{\"f\":2,\"t\":0.033333,\"rt\":0.033333,\"utc\":\"2026-01-01T09:00:00.033Z\",\"k\":\"log\","
            "\"level\":\"info\",\"msg\":\"hello\"}\n"
            "{\"f\":2,\"t\":0.033333,\"rt\":0.033333,\"utc\":\"2026-01-01T09:00:00.033Z\",\"k\":\"log\","
            "\"level\":\"warning\",\"msg\":\"careful\"}\n");
}

TEST_F(EngineCoreTest, RefsTestFalseOnceTheirObjectIsGone) {
  Probe* p = MakeProbe("P");
  Ref<Probe> a = p;
  Ref<Behaviour> b = a;  // converts up
  Ref<Probe> c = RefCast<Probe>(b);
  Ref<Probe> none;
  EXPECT_TRUE(a && b && c);
  EXPECT_EQ(a, c);
  EXPECT_NE(a, none);
  // A cast to a type the object does not have gives an empty reference.
  EXPECT_EQ(RefCast<FocusProbe>(b), nullptr);
  Object::Destroy(&p->gameObject());
  Frames(1);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(a.get(), nullptr);
  EXPECT_EQ(a, none);  // a dead reference equals null, as in the engine
}

TEST_F(EngineCoreTest, InstantiatedPrefabsAreBuiltBeforeTheirHooksRun) {
  struct Target : Behaviour {
    Ref<Transform> muzzle;  // set by the prefab, read in Awake
    bool sawMuzzle = false;
    void Awake() override { sawMuzzle = bool(muzzle); }
  };
  Prefab rifle("Rifle", [](GameObject& root) {
    GameObject* muzzle = GameObject::Create("Muzzle", &root.transform());
    muzzle->transform().setLocalPosition({0, 0, 1});
    // The field is set after AddComponent returns, so sawMuzzle can only be true if Awake is held
    // back until the whole builder has run.
    root.AddComponent<Target>()->muzzle = &muzzle->transform();
  });
  engine();
  GameObject* a = Object::Instantiate(rifle, {5, 0, 0}, Quaternion::identity());
  GameObject* b = Object::Instantiate(rifle, {-5, 0, 0}, Quaternion::identity());
  EXPECT_EQ(a->name(), "Rifle(Clone)");
  EXPECT_TRUE(a->GetComponent<Target>()->sawMuzzle);
  EXPECT_NEAR(b->GetComponent<Target>()->muzzle->position().x, -5, 1e-5);

  GameObject* copy = Object::Instantiate(*a);
  EXPECT_EQ(copy->name(), "Rifle(Clone)(Clone)");
  // One child, not two: the copy gets its muzzle once.
  ASSERT_EQ(copy->transform().childCount(), 1);
  EXPECT_NE(copy->GetComponent<Target>(), a->GetComponent<Target>());
}

TEST_F(EngineCoreTest, SameSeedGivesTheSameRandomDraws) {
  engine();
  std::vector<int> first;
  first.reserve(10);
  for (int i = 0; i < 10; ++i) first.push_back(Random::Range(0, 100));
  // This matches the first draws only if the engine starts from seed 1 and nothing has drawn
  // before the first loop.
  Random::InitState(1);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::Range(0, 100), first[static_cast<size_t>(i)]);
}

}  // namespace
}  // namespace hunt::test
