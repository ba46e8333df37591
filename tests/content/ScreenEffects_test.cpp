// The content's effect presets: a slide ends where the element was laid
// out, on a nearly frozen result screen too; a pop or a fade leaves the
// element's place alone (the effect component's own defaults would move it
// to y 0).

#include <gtest/gtest.h>

#include "content/ScreenEffects.hpp"
#include "platform/engine/time/Time.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/tween/Tweens.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

using content::EffectSound;

class ScreenEffectsTest : public EngineTest {
 protected:
  // The element is created inactive so that an effect can be attached and set up before it starts;
  // activating it is what plays the effect. engine() is called first so that an engine is running
  // before the object is made.
  GameObject* Element(Vector2 at) {
    engine();
    GameObject* o = GameObject::Create("element");
    o->SetActive(false);
    RectTransform::Of(*o).setAnchoredPosition(at);
    return o;
  }
};

TEST_F(ScreenEffectsTest, SlidesStartAwayAndEndAtTheLayoutOnAResultScreen) {
  struct Case {
    Vector2 layout, from;
    float seconds, delay;
  };
  for (const Case& c : {Case{{0, -180}, {0, -480}, 0.5f, 0.2f}, Case{{300, 0}, {900, 0}, 0.4f, 0},
                        Case{{-480, 120}, {-480, -600}, 0.4f, 0.36f}}) {
    Time::setTimeScale(0.00001f);
    GameObject* o = Element(c.layout);
    content::SlideIn(*o, c.from, c.seconds, c.delay);
    o->SetActive(true);
    RectTransform& rect = RectTransform::Of(*o);
    // Checked before any frame runs and for delayed slides too: the element must wait at its
    // starting place, not flash at its layout position until the delay is over.
    EXPECT_EQ(rect.anchoredPosition(), c.from);
    // Stops halfway through the slide. In the first case that is 0.2 + 0.25 = 0.45 s, and the
    // second run ends at 0.75 s, just past the slide's end at 0.7 s. On scaled time the half
    // second would take 50,000 s.
    engine().RunSeconds(c.delay + c.seconds * 0.5);
    EXPECT_NE(rect.anchoredPosition(), c.from);
    EXPECT_NE(rect.anchoredPosition(), c.layout);
    engine().RunSeconds(c.seconds * 0.5 + 0.05);
    EXPECT_FALSE(Tweens::IsTweening(rect));
    EXPECT_EQ(rect.anchoredPosition(), c.layout);
    GameObject::Destroy(o);
  }
}

TEST_F(ScreenEffectsTest, PopsAndFadesKeepTheElementsPlace) {
  const Vector2 at{200, -160};
  GameObject* pop = Element(at);
  content::PopIn(*pop, 0.5f, 1, 0, EffectSound::Star);
  GameObject* fade = Element(at);
  Image* image = fade->AddComponent<Image>();
  content::FadeIn(*fade, 0.3f);
  pop->SetActive(true);
  fade->SetActive(true);
  // Both effects have to apply their starting state on activation, before the first frame, or the
  // element would show at full size or opacity for a moment.
  EXPECT_EQ(pop->transform().localScale(), Vector3(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(image->color().a, 0);
  // Long enough for both effects to finish, so the final scale and alpha can be compared exactly.
  engine().RunSeconds(1.05);
  EXPECT_EQ(pop->transform().localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(image->color().a, 1);
  EXPECT_EQ(RectTransform::Of(*pop).anchoredPosition(), at);
  EXPECT_EQ(RectTransform::Of(*fade).anchoredPosition(), at);
}

}  // namespace
}  // namespace hunt::test
