// EnableObjectAfterDelay: real-time waits that run on paused screens, the
// first time of an object listed twice, a missing time, and what
// deactivation does.

#include <gtest/gtest.h>

#include "game/effects/EnableObjectAfterDelay.hpp"
#include "platform/engine/time/Time.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

// Sets up an inactive owner with lists of objects and their times, activates it to start the
// waits, and reads the objects' active flags between the due moments. Each object is paired with a
// time by its place in the list. Activating the owner last matters, because the lists must be
// complete when the waits begin.
class EnableObjectAfterDelayTest : public EngineTest {
 protected:
  GameObject* Object(const char* name, bool active) {
    engine();
    GameObject* o = GameObject::Create(name);
    o->SetActive(active);
    return o;
  }
  void Seconds(double s) { engine().RunSeconds(s); }
};

TEST_F(EnableObjectAfterDelayTest, AnObjectListedTwiceUsesItsFirstTimeForBothEntriesOnRealTime) {
  // Game time stands still for the whole test, so only waits on real time can elapse.
  Time::setTimeScale(0);
  GameObject* shown = Object("shown", false);
  GameObject* hidden = Object("hidden", true);
  GameObject* owner = Object("owner", false);
  auto* e = owner->AddComponent<EnableObjectAfterDelay>();
  // The null entry in the middle must be passed over without shifting the pairing of the entries
  // after it.
  e->EnableObjects = {shown, nullptr, shown};
  e->EnableTime = {1, 0.1f, 0.2f};
  e->DisableObjects = {hidden, hidden};
  e->DisableTime = {0.5f, 0.1f};
  owner->SetActive(true);
  // At 0.3 s both second times (0.2 and 0.1) are past, while both first times (1 and 0.5) are
  // still ahead.
  Seconds(0.3f);
  EXPECT_FALSE(shown->activeSelf()) << "the second entry's 0.2 s is not used";
  EXPECT_TRUE(hidden->activeSelf()) << "the second entry's 0.1 s is not used";
  // 0.6 s in all: past the first 0.5 of `hidden`, still short of the 1 s of `shown`.
  Seconds(0.3f);
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_FALSE(shown->activeSelf());
  Seconds(0.45f);
  EXPECT_TRUE(shown->activeSelf());
}

TEST_F(EnableObjectAfterDelayTest, AnObjectWithoutATimeIsLeftAloneWithAWarning) {
  GameObject* early = Object("early", false);
  GameObject* untimed = Object("untimed", false);
  GameObject* owner = Object("owner", false);
  auto* e = owner->AddComponent<EnableObjectAfterDelay>();
  e->EnableObjects = {early, untimed};
  // One time for two objects: place 0 is served and place 1 has none.
  e->EnableTime = {0.1f};
  owner->SetActive(true);
  Seconds(0.5f);
  EXPECT_TRUE(early->activeSelf());
  EXPECT_FALSE(untimed->activeSelf());
  EXPECT_EQ(LogLines().back(),
            "EnableObjectAfterDelay on 'owner': EnableTime has no time for 'untimed' (place 1); it is left "
            "as it is.");
}

TEST_F(EnableObjectAfterDelayTest, DeactivationStopsTheWaitsAndActivatesTheObjectOnlyWhenSwitchedOn) {
  for (const bool on : {false, true}) {
    GameObject* later = Object("later", false);
    GameObject* fallback = Object("fallback", false);
    GameObject* owner = Object("owner", false);
    auto* e = owner->AddComponent<EnableObjectAfterDelay>();
    e->EnableObjects = {later};
    e->EnableTime = {0.5f};
    e->enableOnDisable = on;
    e->objectOnDisable = fallback;
    owner->SetActive(true);
    Seconds(0.2f);
    owner->SetActive(false);
    // 0.7 s in all, past the 0.5 s wait, so `later` would be on by now had the wait outlived the
    // deactivation.
    Seconds(0.5f);
    EXPECT_FALSE(later->activeSelf());
    EXPECT_EQ(fallback->activeSelf(), on);
  }
}

}  // namespace
}  // namespace hunt::test
