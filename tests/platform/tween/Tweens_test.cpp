// The ready-made tweens: what each helper changes and leaves alone on
// transforms and on widgets, and shakes: around the start value, within their
// strength, back on the start value at the end, from their own random stream.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/tween/TweenSystem.hpp"
#include "platform/tween/Tweens.hpp"
#include "support/EngineFixture.hpp"

namespace hunt::test {
namespace {

// Tween durations are in seconds and the tests advance in frames, so half this count brings a
// one-second tween to its midpoint and the full count to its end. The expected values below rely
// on that.
constexpr int kFramesPerSecond = 60;

// Stand-ins with the members the widget helpers expect.
class FakeRect : public Component {
 public:
  Vector2 position;
  Vector2 anchoredPosition() const { return position; }
  void setAnchoredPosition(Vector2 v) { position = v; }
};
class FakeImage : public Component {
 public:
  // Red, green and blue all differ, so a fade that wrote any channel besides alpha would show in
  // the comparison.
  Color tint{0.2f, 0.4f, 0.6f, 1};
  float fill = 0;
  Color color() const { return tint; }
  void setColor(Color c) { tint = c; }
  float fillAmount() const { return fill; }
  void setFillAmount(float f) { fill = f; }
};
class FakeText : public Component {
 public:
  Color tint = Color::white();
  Color color() const { return tint; }
  void setColor(Color c) { tint = c; }
};
class FakeSlider : public Component {
 public:
  float current = 0;
  float value() const { return current; }
  void setValue(float v) { current = v; }
};

class TweensTest : public EngineTest {
 protected:
  GameObject& Make(const char* name = "O") { return *GameObject::Create(name); }
};

TEST_F(TweensTest, WidgetHelpersChangeOnlyTheirPart) {
  GameObject& o = Make();
  auto* rect = o.AddComponent<FakeRect>();
  auto* image = o.AddComponent<FakeImage>();
  auto* text = o.AddComponent<FakeText>();
  auto* slider = o.AddComponent<FakeSlider>();
  // A second rect keeps the two axes apart: each rect has one tween, so a helper that also wrote
  // the other axis could not be hidden by its partner.
  auto* other = Make("Other").AddComponent<FakeRect>();
  rect->position = {3, 4};
  other->position = {3, 4};
  Tweens::AnchorPosX(*rect, 13, 1).SetEase(Ease::Linear);
  Tweens::AnchorPosY(*other, -6, 1).SetEase(Ease::Linear);
  Tweens::Fade(*image, 0, 1).SetEase(Ease::Linear);
  Tweens::Fade(*text, 0.5f, 1).SetEase(Ease::Linear);
  Tweens::Value(*slider, 0.5f, 1).SetEase(Ease::Linear);
  Frames(kFramesPerSecond / 2);
  // With a linear ease half the time is half the way: x goes 3 to 13 and stands at 8, y goes 4 to
  // -6 and stands at -1, and the text's alpha goes 1 to 0.5 and stands at 0.75.
  EXPECT_EQ(rect->position, Vector2(8, 4));
  EXPECT_EQ(other->position, Vector2(3, -1));
  EXPECT_EQ(image->tint, Color(0.2f, 0.4f, 0.6f, 0.5f));
  EXPECT_EQ(text->tint, Color(1, 1, 1, 0.75f));
  EXPECT_NEAR(slider->current, 0.25f, 1e-5f);
  Frames(kFramesPerSecond / 2);
  EXPECT_EQ(image->tint.a, 0);
  EXPECT_EQ(slider->current, 0.5f);
}

TEST_F(TweensTest, FillStaysBetweenZeroAndOneEvenWhenTheEaseOvershoots) {
  auto* image = Make().AddComponent<FakeImage>();
  float highest = 0;
  // The target 1.5 is out of range by itself and OutBack runs past its target before settling, so
  // either would push the highest value above 1. Recording in OnUpdate catches peaks between the
  // start and the end, which a check after the last frame would miss.
  Tweens::Fill(*image, 1.5f, 1).SetEase(Ease::OutBack).OnUpdate([&] {
    highest = std::max(highest, image->fill);
  });
  auto* down = Make().AddComponent<FakeImage>();
  down->fill = 1;
  float lowest = 1;
  Tweens::Fill(*down, 0, 1).SetEase(Ease::InBack).OnUpdate([&] { lowest = std::min(lowest, down->fill); });
  Frames(kFramesPerSecond);
  EXPECT_EQ(highest, 1);
  EXPECT_EQ(image->fill, 1);
  EXPECT_EQ(lowest, 0);
}

TEST_F(TweensTest, TransformHelpers) {
  GameObject& o = Make();
  Transform& t = o.transform();
  t.setLocalScale({1, 2, 3});
  t.setPosition({1, 2, 3});
  Tweens::Scale(t, 2, 1).SetEase(Ease::Linear);
  Tweens::MoveX(t, 5, 1).SetEase(Ease::Linear);
  // Shortest path: from -170 to 170 degrees about z goes through 180, not 0.
  Transform& spinner = Make("Spinner").transform();
  spinner.setLocalRotation(Quaternion::Euler(0, 0, -170));
  Tweens::LocalRotate(spinner, Vector3(0, 0, 170), 1).SetEase(Ease::Linear);
  // World rotation under a turned parent.
  Transform& parent = Make("Parent").transform();
  parent.setRotation(Quaternion::Euler(0, 90, 0));
  Transform& child = Make("Child").transform();
  // Passing false lets the child take on the parent's turn, so its world rotation starts at 90
  // degrees. Rotating to 180 then passes 135 halfway and ends with a local rotation of 180 - 90 =
  // 90.
  child.SetParent(&parent, false);
  Tweens::Rotate(child, Vector3(0, 180, 0), 1).SetEase(Ease::Linear);
  Frames(kFramesPerSecond / 2);
  // Each axis has its own way to the common scale 2: 1 is at 1.5, 2 stays put and 3 is at 2.5.
  // MoveX takes x from 1 to 5, so 3 halfway, with y and z untouched.
  EXPECT_EQ(t.localScale(), Vector3(1.5f, 2, 2.5f));
  EXPECT_EQ(t.position(), Vector3(3, 2, 3));
  EXPECT_EQ(spinner.localRotation(), Quaternion::Euler(0, 0, 180));
  EXPECT_EQ(child.rotation(), Quaternion::Euler(0, 135, 0));
  Frames(kFramesPerSecond / 2);
  EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(spinner.localRotation(), Quaternion::Euler(0, 0, 170));
  EXPECT_EQ(child.rotation(), Quaternion::Euler(0, 180, 0));
  EXPECT_EQ(child.localRotation(), Quaternion::Euler(0, 90, 0));
}

TEST_F(TweensTest, IncrementalRotationKeepsTurning) {
  Transform& t = Make().transform();
  // Each incremental loop starts where the last one ended: two and a half loops of 90 degrees make
  // 225, and three make 270. Loops that restarted would show only 45 at the first check.
  Tweens::LocalRotate(t, Quaternion::Euler(0, 90, 0), 1)
      .SetLoops(3, LoopType::Incremental)
      .SetEase(Ease::Linear);
  Frames(2 * kFramesPerSecond + kFramesPerSecond / 2);
  EXPECT_EQ(t.localRotation(), Quaternion::Euler(0, 225, 0));
  Frames(kFramesPerSecond / 2);
  EXPECT_EQ(t.localRotation(), Quaternion::Euler(0, 270, 0));
}

// Runs a shake to its end, frame by frame, and keeps each frame's offset from
// the start value.
template <class Read>
std::vector<Vector3> Offsets(const Tween& shake, Read offset) {
  std::vector<Vector3> out;
  // The handle is tested before each step, so the frame on which the shake finishes is recorded
  // too. Nothing else ends the loop: pass only tweens that finish by themselves.
  while (shake.IsActive()) {
    Engine::current().Step();
    out.push_back(offset());
  }
  return out;
}

void ExpectWithin(const std::vector<Vector3>& offsets, Vector3 strength) {
  // Without a minimum count an empty list would pass the bounds below unseen.
  ASSERT_GT(offsets.size(), 10u);
  float largest = 0;
  for (const Vector3& o : offsets) {
    for (int i = 0; i < 3; ++i) {
      // Each axis is held to its own strength, with a little slack for rounding when the start
      // value is subtracted.
      EXPECT_LE(Mathf::Abs(o[i]), Mathf::Abs(strength[i]) + 1e-4f);
      largest = std::max(largest, Mathf::Abs(o[i]));
    }
  }
  // Taken over all axes together: strengths 0.5, 2 and 0 need one offset above 0.6 somewhere.
  EXPECT_GT(largest, 0.3f * std::max({strength.x, strength.y, strength.z}));  // it did shake
}

TEST_F(TweensTest, ShakesStayWithinTheirStrengthAndEndOnTheStartValue) {
  GameObject& o = Make();
  Transform& t = o.transform();
  const Vector3 start{1, 2, 3};
  t.setLocalPosition(start);
  Tween shake = Tweens::ShakePosition(t, 1, Vector3(0.5f, 2, 0));
  const auto positions = Offsets(shake, [&] { return t.localPosition() - start; });
  ExpectWithin(positions, {0.5f, 2, 0});
  EXPECT_EQ(t.localPosition().x, start.x);  // exactly
  EXPECT_EQ(t.localPosition().y, start.y);
  EXPECT_EQ(t.localPosition().z, start.z);
  for (const Vector3& p : positions) EXPECT_EQ(p.z, 0);  // an axis of strength 0 does not move

  t.setLocalScale({2, 2, 2});
  const auto scales =
      Offsets(Tweens::ShakeScale(t, 0.5f, 0.25f), [&] { return t.localScale() - Vector3(2, 2, 2); });
  ExpectWithin(scales, {0.25f, 0.25f, 0.25f});
  EXPECT_EQ(t.localScale().x, 2);

  const Quaternion turned = Quaternion::Euler(10, 20, 30);
  t.setLocalRotation(turned);
  // Read back from the transform, so the later comparison is with what it really holds and not
  // with the value handed to the setter.
  const Quaternion startRotation = t.localRotation();
  // The turn is measured as one angle from the start and put in x, so ExpectWithin can check it
  // like an offset. The bound gets extra slack because an angle worked out from two quaternions is
  // less precise.
  const auto angles = Offsets(Tweens::ShakeRotation(t, 1, Vector3(0, 0, 20)), [&] {
    return Vector3(Quaternion::Angle(startRotation, t.localRotation()), 0, 0);
  });
  ExpectWithin(angles, {20 + 1e-2f, 0, 0});
  EXPECT_EQ(t.localRotation().x, startRotation.x);
  EXPECT_EQ(t.localRotation().w, startRotation.w);

  auto* rect = o.AddComponent<FakeRect>();
  rect->position = {100, 50};
  // The last two arguments turn snapping and fading off, so the shake must come back to its start
  // without having died down first.
  const auto anchored = Offsets(Tweens::ShakeAnchorPos(*rect, 2, 30, 10, 90, false, false),
                                [&] { return Vector3(rect->position - Vector2(100, 50)); });
  ExpectWithin(anchored, {30, 30, 0});
  EXPECT_EQ(rect->position.x, 100);
  EXPECT_EQ(rect->position.y, 50);
}

TEST_F(TweensTest, ShakeShapes) {
  auto* rect = Make().AddComponent<FakeRect>();
  // Returns positions, which equal offsets only while the rect starts at zero. Shakes end where
  // they began, so the next run starts there again.
  auto run = [&](Tween shake) { return Offsets(shake, [&] { return Vector3(rect->position); }); };
  // Fading out: the last fifth moves much less than the first.
  const auto faded = run(Tweens::ShakeAnchorPos(*rect, 1, 10, 20, 90, false, true).SetEase(Ease::Linear));
  auto largest = [](auto begin, auto end) {
    float m = 0;
    for (auto i = begin; i != end; ++i) m = std::max(m, i->magnitude());
    return m;
  };
  const auto fifth = static_cast<std::ptrdiff_t>(faded.size() / 5);
  EXPECT_LT(largest(faded.end() - fifth, faded.end()), 0.5f * largest(faded.begin(), faded.begin() + fifth));
  // No randomness: back and forth along one line.
  const auto line = run(Tweens::ShakeAnchorPos(*rect, 1, 10, 10, 0));
  // A frame from a quarter of the way in gives the direction, since the ends of a shake lie on the
  // start value and have none.
  const Vector2 direction = Vector2(line[line.size() / 4]).normalized();
  // The cross product with a unit vector is the distance from the line, whichever way along it the
  // point lies.
  for (const Vector3& p : line) EXPECT_NEAR(p.x * direction.y - p.y * direction.x, 0, 1e-3f);
  // Snapping: whole numbers only.
  rect->position = {0.25f, 0};
  for (const Vector3& p : run(Tweens::ShakeAnchorPos(*rect, 1, 10, 10, 90, true))) {
    if (p.x == 0.25f) continue;  // the first and last frames sit on the start value
    EXPECT_EQ(p.x, Mathf::Round(p.x));
    EXPECT_EQ(p.y, Mathf::Round(p.y));
  }
}

TEST_F(TweensTest, ShakesDoNotDrawFromTheGamesRandomSource) {
  // A copy of the generator's state: a single draw by the shake, at creation or in a later frame,
  // would make the comparison fail.
  const RandomSource before = engine().random();
  Transform& t = Make().transform();
  Tween shake = Tweens::ShakePosition(t, 1, 1);
  // One frame more than the shake's second, so its whole life is covered.
  Frames(kFramesPerSecond + 1);
  EXPECT_FALSE(shake.IsActive());
  EXPECT_TRUE(engine().random() == before);
}

// Same start: the same shake, whatever the game's seed.
TEST(TweenShakeDeterminism, TheSameRunShakesTheSameWay) {
  // Each run builds its own engine and drops it on return, so nothing but the seed differs between
  // runs. That is why this is a plain TEST without the fixture's engine.
  auto run = [](uint64_t gameSeed) {
    EngineOptions options;
    options.seed = gameSeed;
    Engine engine(options, SettingsStore::InMemory());
    Transform& t = GameObject::Create("O")->transform();
    Tween shake = Tweens::ShakePosition(t, 1, 1);
    std::vector<Vector3> out;
    while (shake.IsActive()) {
      engine.Step();
      out.push_back(t.localPosition());
    }
    return out;
  };
  const auto first = run(1);
  const auto second = run(99);
  // Must stop the test on a mismatch, because the loop indexes both lists by the first one's size.
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].x, second[i].x);
    EXPECT_EQ(first[i].y, second[i].y);
    EXPECT_EQ(first[i].z, second[i].z);
  }
}

}  // namespace
}  // namespace hunt::test
