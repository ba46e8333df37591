#include "platform/engine/random/RandomSource.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <map>

namespace hunt {
namespace {

constexpr int kDraws = 20000;

// These values are the stream's contract: replays and pinned scenario
// transcripts depend on them, so changing them must be a deliberate decision.
TEST(RandomSource, SeedOneStartsWithPinnedDraws) {
  RandomSource raw(1);
  EXPECT_EQ(raw.NextU64(), 0xb3f2af6d0fc710c5ULL);
  EXPECT_EQ(raw.NextU64(), 0x853b559647364ceaULL);
  EXPECT_EQ(raw.NextU64(), 0x92f89756082a4514ULL);
  EXPECT_EQ(raw.NextU64(), 0x642e1c7bc266a3a7ULL);

  RandomSource ints(1);
  for (const int expected : {7, 5, 5, 3, 6, 1, 0, 3}) EXPECT_EQ(ints.Range(0, 10), expected);

  RandomSource floats(1);
  EXPECT_EQ(floats.value(), 0.702921867f);
  EXPECT_EQ(floats.Range(-1.5f, 2.5f), 0.581746459f);

  // The geometric draws are pinned too: they must agree on every platform.
  RandomSource shapes(1);
  const Quaternion q = shapes.rotation();
  EXPECT_EQ(q.x, 0.405843675f);
  EXPECT_EQ(q.y, 0.0408732407f);
  EXPECT_EQ(q.z, 0.514397144f);
  EXPECT_EQ(q.w, -0.75433141f);
  const Vector3 s = shapes.onUnitSphere();
  EXPECT_EQ(s.x, 0.457398921f);
  EXPECT_EQ(s.y, -0.826813459f);
  EXPECT_EQ(s.z, -0.327361763f);
  const Vector3 b = shapes.insideUnitSphere();
  EXPECT_EQ(b.x, 0.865545392f);
  EXPECT_EQ(b.y, 0.338193566f);
  EXPECT_EQ(b.z, 0.199866816f);
  const Vector2 c = shapes.insideUnitCircle();
  EXPECT_EQ(c.x, -0.0172801279f);
  EXPECT_EQ(c.y, -0.908359647f);
  EXPECT_EQ(shapes.NextDouble(), 0.063774364508237147);
}

TEST(RandomSource, StreamsDependOnlyOnTheirSeed) {
  RandomSource a(42);
  RandomSource b(42);
  RandomSource other(43);
  int differences = 0;
  for (int i = 0; i < 100; ++i) {
    const uint64_t fromA = a.NextU64();
    EXPECT_EQ(fromA, b.NextU64());
    differences += fromA != other.NextU64() ? 1 : 0;
  }
  EXPECT_EQ(differences, 100);

  // Seed 0 is a valid seed, not a degenerate all-zero state.
  RandomSource zero(0);
  EXPECT_NE(zero.NextU64(), zero.NextU64());

  // A copy is a snapshot: it replays the same future, and drawing from one
  // leaves the other untouched.
  RandomSource original(7);
  original.NextU64();
  const RandomSource snapshot = original;
  const int first = original.Range(0, 1000000);
  const float second = original.value();
  RandomSource replay = snapshot;
  EXPECT_EQ(replay.Range(0, 1000000), first);
  EXPECT_EQ(replay.value(), second);
  EXPECT_EQ(replay, original);

  // Seed restarts the stream exactly as construction does.
  original.Seed(42);
  EXPECT_EQ(original, RandomSource(42));
}

TEST(RandomSource, IntegerRangeCoversEveryValueAndNeverTheMaximum) {
  const struct {
    int min;
    int max;
  } ranges[] = {{0, 10}, {-3, 3}, {5, 6}, {100, 103}, {-7, -2}};
  RandomSource random(1);
  for (const auto& r : ranges) {
    SCOPED_TRACE(testing::Message() << "[" << r.min << ", " << r.max << ")");
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[random.Range(r.min, r.max)];
    ASSERT_EQ(counts.begin()->first, r.min);
    ASSERT_EQ(counts.rbegin()->first, r.max - 1);
    ASSERT_EQ(static_cast<int>(counts.size()), r.max - r.min);  // every value, nothing outside
    const double expected = static_cast<double>(kDraws) / (r.max - r.min);
    for (const auto& [value, count] : counts) EXPECT_NEAR(count, expected, expected * 0.1) << value;
  }
}

TEST(RandomSource, IntegerRangeEdgeCases) {
  RandomSource random(3);
  for (const int a : {0, 7, -7, INT_MIN, INT_MAX}) EXPECT_EQ(random.Range(a, a), a);

  // Reversed bounds give (max, min]: the first argument is still included.
  std::map<int, int> counts;
  for (int i = 0; i < kDraws; ++i) ++counts[random.Range(5, 2)];
  ASSERT_EQ(counts.size(), 3u);
  EXPECT_EQ(counts.begin()->first, 3);
  EXPECT_EQ(counts.rbegin()->first, 5);
  for (const auto& [value, count] : counts) EXPECT_NEAR(count, kDraws / 3.0, kDraws / 30.0) << value;

  // The widest spans neither overflow nor return the excluded end.
  bool sawNegative = false;
  bool sawPositive = false;
  for (int i = 0; i < 1000; ++i) {
    const int wide = random.Range(INT_MIN, INT_MAX);
    ASSERT_NE(wide, INT_MAX);
    sawNegative |= wide < 0;
    sawPositive |= wide > 0;
    ASSERT_NE(random.Range(INT_MAX, INT_MIN), INT_MIN);
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

// Seeds found by search whose first 24-bit unit draw is the lowest or the
// highest step: both ends of the closed intervals are really produced.
constexpr uint64_t kSeedDrawingZero = 15115159;
constexpr uint64_t kSeedDrawingOne = 8280086;

TEST(RandomSource, FloatRangesIncludeBothEnds) {
  EXPECT_EQ(RandomSource(kSeedDrawingZero).value(), 0.0f);
  EXPECT_EQ(RandomSource(kSeedDrawingOne).value(), 1.0f);
  // Exactly the given ends, even where min + (max - min) * 1 would round elsewhere.
  EXPECT_EQ(RandomSource(kSeedDrawingZero).Range(-2.5f, 7.1f), -2.5f);
  EXPECT_EQ(RandomSource(kSeedDrawingOne).Range(-2.5f, 7.1f), 7.1f);
  EXPECT_EQ(RandomSource(kSeedDrawingOne).Range(-1e7f, 0.3f), 0.3f);
  EXPECT_EQ(RandomSource(kSeedDrawingOne).Range(5.0f, 2.0f), 2.0f);
  EXPECT_EQ(RandomSource(kSeedDrawingOne).Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomSource, FloatDrawsStayInsideTheirIntervals) {
  RandomSource random(11);
  double sum = 0.0;
  float lowest = 10.0f;
  float highest = -10.0f;
  for (int i = 0; i < kDraws; ++i) {
    const float r = random.Range(-1.5f, 2.5f);
    ASSERT_GE(r, -1.5f);
    ASSERT_LE(r, 2.5f);
    lowest = std::fmin(lowest, r);
    highest = std::fmax(highest, r);
    sum += r;

    const float reversed = random.Range(2.0f, -2.0f);
    ASSERT_GE(reversed, -2.0f);
    ASSERT_LE(reversed, 2.0f);
    // A span of one float step: rounding must not leave it.
    const float narrow = random.Range(1.0f, 1.00000012f);
    ASSERT_TRUE(narrow == 1.0f || narrow == 1.00000012f) << narrow;

    // The widest span: no overflow to infinity.
    const float widest = random.Range(-FLT_MAX, FLT_MAX);
    ASSERT_TRUE(std::isfinite(widest)) << widest;

    const float unit = random.value();
    ASSERT_GE(unit, 0.0f);
    ASSERT_LE(unit, 1.0f);
    const double fraction = random.NextDouble();
    ASSERT_GE(fraction, 0.0);
    ASSERT_LT(fraction, 1.0);
  }
  EXPECT_NEAR(sum / kDraws, 0.5, 0.03);
  EXPECT_LT(lowest, -1.49f);
  EXPECT_GT(highest, 2.49f);
}

TEST(RandomSource, GeometricDrawsAreUniformOverTheirShapes) {
  RandomSource random(5);
  double absW = 0.0;
  double squaredX = 0.0;
  double sphereZ = 0.0;
  double sphereSquaredZ = 0.0;
  int ballInnerHalf = 0;
  int discInnerHalf = 0;
  for (int i = 0; i < kDraws; ++i) {
    const Quaternion q = random.rotation();
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
    absW += std::fabs(q.w);
    squaredX += q.x * q.x;

    const Vector3 onSphere = random.onUnitSphere();
    ASSERT_NEAR(onSphere.magnitude(), 1.0f, 1e-6f);
    sphereZ += onSphere.z;
    sphereSquaredZ += onSphere.z * onSphere.z;

    const Vector3 inBall = random.insideUnitSphere();
    ASSERT_LE(inBall.magnitude(), 1.0f + 1e-6f);
    ballInnerHalf += inBall.magnitude() < 0.5f ? 1 : 0;

    const Vector2 inDisc = random.insideUnitCircle();
    ASSERT_LE(inDisc.magnitude(), 1.0f + 1e-6f);
    discInnerHalf += inDisc.magnitude() < 0.5f ? 1 : 0;
  }
  // Uniform on the unit 3-sphere: E|w| = 4 / (3 pi), E[x^2] = 1/4.
  EXPECT_NEAR(absW / kDraws, 4.0 / (3.0 * 3.14159265358979), 0.01);
  EXPECT_NEAR(squaredX / kDraws, 0.25, 0.01);
  // Uniform on the sphere: z uniform in [-1, 1].
  EXPECT_NEAR(sphereZ / kDraws, 0.0, 0.02);
  EXPECT_NEAR(sphereSquaredZ / kDraws, 1.0 / 3.0, 0.01);
  // Uniform by volume / area: the inner half radius holds 1/8 of a ball, 1/4 of a disc.
  EXPECT_NEAR(static_cast<double>(ballInnerHalf) / kDraws, 0.125, 0.01);
  EXPECT_NEAR(static_cast<double>(discInnerHalf) / kDraws, 0.25, 0.015);
}

}  // namespace
}  // namespace hunt
