// TweenManager and Vibrator: what an element does when it appears with the
// defaults, with a scale alone, on a paused screen, and the sounds of its
// tweens' starts.

#include <gtest/gtest.h>

#include "game/effects/TweenManager.hpp"
#include "game/effects/Vibrator.hpp"
#include "game/menus/soundManager.hpp"
#include "platform/engine/time/Time.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/tween/Tweens.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

// Activates prepared UI elements and compares their position, scale, colour and rotation with the
// expected values at moments just before and just after a tween's end. TweenManager and Vibrator
// both act on activation, so Element hands out an inactive object and each test activates it after
// setting the fields. Deactivating stops the tweens, and activating again starts them afresh. The
// sound test also reads the engine's transcript and the shared soundManager instance.
class TweenManagerTest : public EngineTest {
 protected:
  // An inactive element at an anchored position; its manager acts once the
  // test has set it up and activates the element.
  GameObject* Element(const char* name, Vector2 at = {}) {
    engine();
    GameObject* o = GameObject::Create(name);
    o->SetActive(false);
    RectTransform::Of(*o).setAnchoredPosition(at);
    return o;
  }
  void Seconds(double s) { engine().RunSeconds(s); }
};

TEST_F(TweenManagerTest, DefaultsSlideFromYZeroToYZeroForOneSecondAndKeepX) {
  GameObject* o = Element("panel", {30, 40});
  o->AddComponent<TweenManager>();
  o->SetActive(true);
  RectTransform& rect = RectTransform::Of(*o);
  EXPECT_EQ(rect.anchoredPosition(), Vector2(30, 0));
  // The slide from 0 to 0 moves nothing visible, so IsTweening is the only sign that it still runs
  // at 0.95 s of its 1 s.
  Seconds(0.95f);
  EXPECT_TRUE(Tweens::IsTweening(rect));
  EXPECT_EQ(rect.anchoredPosition(), Vector2(30, 0));
  Seconds(0.1f);
  EXPECT_FALSE(Tweens::IsTweening(rect));
  EXPECT_EQ(rect.anchoredPosition(), Vector2(30, 0));
}

TEST_F(TweenManagerTest, ScaleAloneShrinksFromTwoToOneOverTwoSeconds) {
  GameObject* o = Element("badge");
  auto* tm = o->AddComponent<TweenManager>();
  tm->isPosition = false;
  tm->isScale = true;
  o->SetActive(true);
  EXPECT_EQ(o->transform().localScale(), Vector3(2, 2, 2));
  Seconds(1.05f);  // past `duration`: still on its way
  EXPECT_GT(o->transform().localScale().x, 1.1f);
  // 1.95 s in all, just inside the 2 s scale; the next step takes it to 2.05 s, just past the end.
  Seconds(0.9f);
  EXPECT_TRUE(Tweens::IsTweening(o->transform()));
  Seconds(0.1f);
  EXPECT_FALSE(Tweens::IsTweening(o->transform()));
  EXPECT_EQ(o->transform().localScale(), Vector3(1, 1, 1));
}

TEST_F(TweenManagerTest, APausedScreenAnimatesTweenManagerElementsAndFreezesVibrators) {
  // With game time stopped, the TweenManager's tweens must run on real time and the Vibrator's on
  // game time.
  Time::setTimeScale(0);
  GameObject* panel = Element("panel", {0, 0});
  auto* tm = panel->AddComponent<TweenManager>();
  tm->startY = -300;
  tm->endY = 0;
  tm->isScale = true;
  tm->isFade = true;
  auto* image = panel->AddComponent<Image>();
  GameObject* button = Element("button");
  button->AddComponent<Vibrator>();
  panel->SetActive(true);
  button->SetActive(true);
  const Quaternion tilted = button->transform().localRotation();
  // Euler angles are reported from 0 to 360, so a tilt of -15 degrees reads as 345.
  EXPECT_NEAR(button->transform().localEulerAngles().z, 345, 1e-3f);

  Seconds(0.5f);
  const RectTransform& rect = RectTransform::Of(*panel);
  EXPECT_GT(rect.anchoredPosition().y, -300);
  EXPECT_LT(rect.anchoredPosition().y, 0);
  EXPECT_LT(panel->transform().localScale().x, 2);
  EXPECT_LT(image->color().a, 1);
  EXPECT_EQ(button->transform().localRotation(), tilted);
  EXPECT_EQ(button->transform().localScale(), Vector3(1, 1, 1));

  // 2.6 s of real time in all, past the 2 s scale as well as the 1 s slide.
  Seconds(2.1f);
  EXPECT_EQ(rect.anchoredPosition(), Vector2(0, 0));
  EXPECT_EQ(panel->transform().localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(image->color().a, 0);
  EXPECT_EQ(button->transform().localRotation(), tilted);
}

TEST_F(TweenManagerTest, ReappearingRestartsFromTheStartValues) {
  GameObject* o = Element("panel");
  auto* tm = o->AddComponent<TweenManager>();
  tm->startY = -200;
  tm->endY = 0;
  o->SetActive(true);
  Seconds(0.5f);
  // The slide is cut off half way. Activation must write the start value at once, before a frame
  // passes, or the element would show for a moment where it had stopped.
  o->SetActive(false);
  o->SetActive(true);
  const RectTransform& rect = RectTransform::Of(*o);
  EXPECT_EQ(rect.anchoredPosition(), Vector2(0, -200));
  Seconds(1.05f);
  EXPECT_EQ(rect.anchoredPosition(), Vector2(0, 0));
}

TEST_F(TweenManagerTest, VibratorBurstsEveryOneAndAHalfSecondsAndPulsesWhileActive) {
  GameObject* o = Element("cta");
  o->AddComponent<Vibrator>();
  o->SetActive(true);
  // 10 swings of 0.075 s back and forth end where they began.
  Seconds(0.8f);
  EXPECT_NEAR(o->transform().localEulerAngles().z, 345, 1e-2f);
  Seconds(0.75f);  // 1.55 s: the second burst is under way
  EXPECT_GT(std::abs(o->transform().localEulerAngles().z - 345), 1.0f);
  EXPECT_NE(o->transform().localScale(), Vector3(1, 1, 1));
  o->SetActive(false);
  // Taken after the deactivation: the pulse must stay frozen where it was, neither going on nor
  // snapping back.
  const Vector3 scale = o->transform().localScale();
  EXPECT_FALSE(Tweens::IsTweening(o->transform()));
  Seconds(1);
  EXPECT_EQ(o->transform().localScale(), scale);
}

TEST_F(TweenManagerTest, AVibratorShownAgainAfterAStopHalfWayKeepsItsWholePulse) {
  GameObject* o = Element("cta");
  o->AddComponent<Vibrator>();
  // Each showing stops the pulse part of the way up. If activation did not put the scale back to
  // 1, the next pulse would start from the leftover scale and the swing between 1 and 1.1 would
  // shrink with every showing.
  for (int showing = 0; showing < 3; ++showing) {
    o->SetActive(true);
    EXPECT_EQ(o->transform().localScale(), Vector3(1, 1, 1)) << showing;
    Seconds(0.5f);
    o->SetActive(false);
  }
  o->SetActive(true);
  // The pulse takes 1 s up to 1.1 and 1 s back to 1, so the checks at 1 s and 2 s meet its two
  // ends.
  Seconds(1);
  EXPECT_NEAR(o->transform().localScale().x, 1.1f, 1e-4f);
  Seconds(1);
  EXPECT_NEAR(o->transform().localScale().x, 1, 1e-4f);
}

TEST_F(TweenManagerTest, StartsPlayTheirSoundsOnlyWhenTheSoundManagerExists) {
  struct Case {
    bool withManager;
    int expectedAudio;
  };
  // The case without a manager comes first, because the instance created by the second one stays
  // set until it is reset at the end.
  for (const Case c : {Case{false, 0}, Case{true, 3}}) {
    // The transcript keeps growing through both cases; counting from here leaves out the earlier
    // case's records.
    const size_t from = engine().transcript().records().size();
    auto audio = [&] {
      int n = 0;
      const std::vector<Json>& records = engine().transcript().records();
      for (size_t i = from; i < records.size(); ++i) n += records[i]["k"] == "audio" ? 1 : 0;
      return n;
    };
    if (c.withManager) {
      GameObject* sm = GameObject::Create("soundManager");
      auto* manager = sm->AddComponent<soundManager>();
      manager->audioSource = sm->AddComponent<AudioSource>();
      manager->Whoosh = AudioClip("Whoosh", 0.5f);
      manager->SwipeSound = AudioClip("Swipe", 0.5f);
      manager->Star = AudioClip("Star", 0.5f);
    }
    GameObject* o = Element("panel");
    auto* tm = o->AddComponent<TweenManager>();
    // Three sound flags are on in all, two for the slide and one for the scale, hence the three
    // expected records.
    tm->playSound = tm->playSwooshSound = true;
    tm->positionDelay = 0.5f;
    tm->isScale = tm->playscalesound = true;
    tm->delayDuration = 0.25f;
    o->SetActive(true);
    Seconds(0.2f);
    EXPECT_EQ(audio(), 0) << "before the delays";
    // 0.6 s in all, past both the scale's delay of 0.25 s and the slide's of 0.5 s; at 0.2 s
    // neither had started.
    Seconds(0.4f);
    EXPECT_EQ(audio(), c.expectedAudio);
    Object::Destroy(o);
  }
  // The instance is static and would otherwise carry over into later tests.
  soundManager::instance.reset();
}

}  // namespace
}  // namespace hunt::test
