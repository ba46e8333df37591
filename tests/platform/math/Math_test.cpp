/*
 * Pins the numeric results of the scalar, vector, quaternion, colour and rectangle math, including
 * the edge cases where a plain formula would divide by zero, overflow or give NaN. Vector results
 * mostly go through Near, which compares component by component. Rotations go through
 * SameRotation, which turns the basis axes and hands the results to Near, so the sign of a
 * quaternion doesn't matter. Table-driven tests put the current input into a scoped trace, so a
 * failure inside a loop names its row. The tests share no mutable state and can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <ostream>

#include "platform/math/Color.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Rect.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"

namespace hunt {

// Readable failure messages for the value types.
void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
// GoogleTest finds these overloads by argument-dependent lookup, so they must stay in hunt beside
// the types. Inside the unnamed namespace below, that lookup would miss them.
void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
void PrintTo(const Quaternion& q, std::ostream* os) {
  *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
void PrintTo(const Color& c, std::ostream* os) {
  *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

namespace {

// Tighter than the engine's own == (which allows 1e-5 in length).
testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
  const Vector3 d = actual - expected;
  // The comparisons are written as "within tolerance" so that a NaN component, which compares
  // false, ends in failure rather than success.
  if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs ("
                                     << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Two quaternions describe the same rotation when they move every axis alike.
testing::AssertionResult SameRotation(Quaternion a, Quaternion b, float tolerance = 1e-5f) {
  // Where three independent axes land fixes a rotation completely. Comparing rotated vectors
  // instead of components also lets q and -q match, which the interpolation and Euler tests rely
  // on.
  for (const Vector3 axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
    // Stops at the first axis that differs and passes on Near's message, so the failure shows the
    // two rotated vectors.
    if (auto result = Near(a * axis, b * axis, tolerance); !result) return result;
  }
  return testing::AssertionSuccess();
}

// The dot product of a quaternion with itself is its squared length, so a unit quaternion gives 1.
float Norm(Quaternion q) { return std::sqrt(Quaternion::Dot(q, q)); }

// ---- Mathf ------------------------------------------------------------------

TEST(Mathf, RoundingSendsHalvesToTheEvenNeighbour) {
  // 8388609 is 2^23 + 1, where neighbouring floats are 1 apart. Adding 0.5 there is a tie that
  // rounds to the even 8388610, so the add-and-floor approach fails at this end of the range too.
  const struct {
    float input;
    int expected;
  } cases[] = {
      {0.5f, 0},        {1.5f, 2},          {2.5f, 2},
      {3.5f, 4},        {-0.5f, 0},         {-1.5f, -2},
      {-2.5f, -2},      {2.4f, 2},          {2.6f, 3},
      {-2.6f, -3},      {0.49999997f, 0},  // just below a half: adding 0.5 then flooring would give 1
      {0.50000006f, 1}, {-0.50000006f, -1}, {8388609.0f, 8388609},  // odd, beyond fractions
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Mathf::RoundToInt(c.input), c.expected);
    // Negative zero equals zero here, so the sign of the zero that Round gives for -0.5 is left
    // open.
    EXPECT_EQ(Mathf::Round(c.input), static_cast<float>(c.expected));
  }
}

TEST(Mathf, WholeNumberConversionsFloorCeilAndSaturate) {
  // Negative input tells flooring from truncation: cutting off the fraction of -0.5 would give 0,
  // not -1.
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::FloorToInt(2.0f), 2);
  EXPECT_EQ(Mathf::CeilToInt(2.0001f), 3);
  // 3e9 is beyond INT_MAX (2147483647), and converting such a float straight to int is undefined
  // in C++. The range therefore has to be checked before the cast.
  EXPECT_EQ(Mathf::RoundToInt(3e9f), INT_MAX);
  EXPECT_EQ(Mathf::FloorToInt(-3e9f), INT_MIN);
  EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), INT_MAX);
  // NaN compares false against both limits, so a range check alone would let it through to the
  // cast. It needs its own answer, 0.
  EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Mathf, InterpolationClampsItsFraction) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(0.0f, 10.0f, 0.25f), 2.5f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, -0.5f), -5.0f);

  EXPECT_FLOAT_EQ(Mathf::InverseLerp(0.0f, 10.0f, 5.0f), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(0.0f, 10.0f, 15.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(0.0f, 10.0f, -5.0f), 0.0f);
  // A range that runs downwards works with the same formula: (2.5 - 10) / (0 - 10) = 0.75.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 0.0f, 2.5f), 0.75f);
  // An empty range would divide 4 by 0. The agreed answer is 0, whatever the value is.
  EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 7.0f), 0.0f);

  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
  // The eased fraction is 3t² - 2t³. For t = 0.25 that is 0.1875 - 0.03125 = 0.15625, which scales
  // to 1.5625, while a linear blend would give 2.5.
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 3.0f), 10.0f);
}

TEST(Mathf, AnglesAndWrappingTakeTheShortWay) {
  // The raw difference is 340, which is more than half a turn, so a whole turn is taken off: 340 -
  // 360 = -20.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
  // Several whole turns must drop out as well: 90 - 1080 = -990, and adding three turns gives 90.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(1080.0f, 90.0f), 90.0f);
  // Exactly half a turn could go either way. The positive side is the fixed choice, so the result
  // range is above -180 up to and including 180.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
  // The result is the start plus a share of the short turn, 350 + 0.5 * 20, and is not wrapped
  // back to 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 5.0f), 370.0f);  // clamped to the whole 20-degree turn
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  // A step of 50 covers the 20-degree gap, so the target comes back as it was passed in, 10, and
  // not as the equivalent 370.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);

  EXPECT_FLOAT_EQ(Mathf::Repeat(7.0f, 3.0f), 1.0f);
  // The result stays in the range from 0 up to the length even for negative input: -1 -
  // floor(-1/3) * 3 = 2. std::fmod would keep the sign and give -1.
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
  // The wave has a period of twice the length. 4 is 1 past the peak at 3, so it has come back down
  // to 2; 7 wraps by 6 to 1 and is rising again.
  EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(7.0f, 3.0f), 1.0f);
}

TEST(Mathf, SignBoundsAndApproach) {
  // Zero counts as positive, so the result can be used as a factor without wiping out the other
  // operand. Both signed zeros must agree.
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp(-1.5f, 0.0f, 3.0f), 0.0f);
  EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
  // INT_MIN has no positive counterpart in int and negating it overflows, so the result saturates
  // at INT_MAX.
  EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MAX);
  EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);

  // The allowance grows with the size of the operands: 0.5 is accepted at a million, while 0.00001
  // is refused at 1.
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  // Guards the case where a purely relative allowance shrinks to 0 and a strict "less than" would
  // call two equal zeros different.
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(Mathf, SmoothDampSettlesOnTheTargetWithoutOvershoot) {
  float value = 0.0f;
  // SmoothDamp takes the velocity by reference and updates it, so the same variable has to be
  // carried from frame to frame.
  float velocity = 0.0f;
  float previous = value;
  for (int frame = 0; frame < 300; ++frame) {
    value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    // ASSERT rather than EXPECT ends the test at the first bad frame instead of repeating the
    // failure for up to 300 frames. Together the two checks demand a rise that neither turns back
    // nor passes 10.
    ASSERT_GE(value, previous);
    ASSERT_LE(value, 10.0f);
    previous = value;
  }
  EXPECT_NEAR(value, 10.0f, 1e-3f);

  // A speed limit of 2 per second covers at most 2 units in the first second.
  value = 0.0f;
  // The velocity is cleared along with the value, so that nothing left from the first run feeds
  // into the speed-limited one.
  velocity = 0.0f;
  for (int frame = 0; frame < 60; ++frame)
    value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, 2.0f, 1.0f / 60.0f);
  EXPECT_LE(value, 2.0f + 1e-3f);
  // The lower bound shows that the limit slows the approach without stalling it.
  EXPECT_GT(value, 1.0f);

  // A paused frame (no time passed) neither moves the value nor poisons the velocity.
  velocity = 0.0f;
  // Deriving a velocity by dividing the distance moved by the frame time would be 0 / 0 here. The
  // resulting NaN would stay in the velocity for later frames, and the check below would fail on
  // it, as NaN equals nothing.
  EXPECT_EQ(Mathf::SmoothDamp(10.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 10.0f);
  EXPECT_EQ(velocity, 0.0f);
}

// ---- Vectors ----------------------------------------------------------------

TEST(Vector, NormalisingANearZeroVectorGivesZero) {
  // The rows bracket the cut-off: a length of exactly kEpsilon still collapses to zero, while 2e-5
  // is scaled up to 1.
  const struct {
    float length;
    bool becomesUnit;
  } cases[] = {{0.0f, false}, {1e-6f, false}, {Vector3::kEpsilon, false}, {2e-5f, true}, {1e3f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    // 0.6 and 0.8 are the sides of a unit right triangle, so the vector has the tabled length, up
    // to rounding, without being aligned to an axis.
    const Vector3 v3{c.length * 0.6f, 0.0f, c.length * 0.8f};
    const Vector2 v2{0.0f, c.length};
    const float expected = c.becomesUnit ? 1.0f : 0.0f;
    EXPECT_NEAR(v3.normalized().magnitude(), expected, 1e-6f);
    EXPECT_NEAR(Vector3::Normalize(v3).magnitude(), expected, 1e-6f);
    EXPECT_NEAR(v2.normalized().magnitude(), expected, 1e-6f);
    // The member that changes its object must share the cut-off of the two forms that return a
    // copy, so the same input goes through all three.
    Vector3 inPlace = v3;
    inPlace.Normalize();
    EXPECT_NEAR(inPlace.magnitude(), expected, 1e-6f);
    Vector2 inPlace2 = v2;
    inPlace2.Normalize();
    EXPECT_NEAR(inPlace2.magnitude(), expected, 1e-6f);
  }
  EXPECT_TRUE(Near(Vector3{0.0f, 3.0f, 4.0f}.normalized(), {0.0f, 0.6f, 0.8f}));
}

TEST(Vector, EqualityToleratesOnlyRoundingSizedDifferences) {
  // The difference of 0.000005 falls inside the tolerance and the 0.0001 below falls outside. The
  // extra parentheses are needed because the preprocessor would split the macro arguments at the
  // commas inside the braces.
  EXPECT_EQ((Vector3{1.0f, 2.0f, 3.0f}), (Vector3{1.0f, 2.0f, 3.000005f}));
  EXPECT_NE((Vector3{1.0f, 2.0f, 3.0f}), (Vector3{1.0f, 2.0f, 3.0001f}));
  EXPECT_EQ((Vector2{1.0f, 2.0f}), (Vector2{1.000005f, 2.0f}));
  EXPECT_NE((Vector2{1.0f, 2.0f}), (Vector2{1.0f, 2.0001f}));
}

TEST(Vector, ArithmeticConversionsAndIndexing) {
  const Vector3 v{1.0f, -2.0f, 3.0f};
  EXPECT_EQ(2.0f * v, v * 2.0f);
  EXPECT_TRUE(Near(v / 2.0f, {0.5f, -1.0f, 1.5f}));
  EXPECT_TRUE(Near(-v + v, Vector3::zero()));
  // Traced through the steps: (2, -1, 4) after adding one, (4, -2, 8) after doubling, (4, -3, 8)
  // after taking off up, and (1, -0.75, 2) after dividing by 4.
  Vector3 accumulated = v;
  accumulated += Vector3::one();
  accumulated *= 2.0f;
  accumulated -= Vector3::up();
  accumulated /= 4.0f;
  EXPECT_TRUE(Near(accumulated, {1.0f, -0.75f, 2.0f}));

  // Copy initialisation compiles only while the conversion is implicit, so this line and the
  // Vector2 one below also guard against a constructor or operator becoming explicit.
  const Vector3 widened = Vector2{1.0f, 2.0f};
  EXPECT_TRUE(Near(widened, {1.0f, 2.0f, 0.0f}));
  const Vector2 flattened = Vector3{1.0f, 2.0f, 3.0f};
  EXPECT_EQ(flattened, (Vector2{1.0f, 2.0f}));

  Vector3 indexed = v;
  // Writing through the index must reach the component itself, which the read of z below confirms.
  indexed[2] = 9.0f;
  EXPECT_EQ(indexed[0], 1.0f);
  EXPECT_EQ(indexed.z, 9.0f);
  // v is const, so this goes through the read-only operator. The cast to void marks the result as
  // deliberately dropped.
  EXPECT_THROW(static_cast<void>(v[3]), std::out_of_range);
  EXPECT_THROW(static_cast<void>(Vector2{}[-1]), std::out_of_range);

  EXPECT_TRUE(Near(Vector3::Scale(v, {2.0f, 3.0f, 4.0f}), {2.0f, -6.0f, 12.0f}));
  EXPECT_TRUE(Near(Vector3::Min(v, Vector3::zero()), {0.0f, -2.0f, 0.0f}));
  EXPECT_TRUE(Near(Vector3::Max(v, Vector3::zero()), {1.0f, 0.0f, 3.0f}));
}

TEST(Vector3, CrossAndAnglesFollowTheLeftHandedFrame) {
  // The component formula is the usual one, (1,0,0) x (0,1,0) = (0,0,1). The left-handedness lies
  // in which way the axes point, not in a changed sign.
  EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
  EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::forward()), 90.0f);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3{-2.0f, 0.0f, 0.0f}), 180.0f);
  // A zero vector has no direction, and dividing by its length would give NaN. The angle is
  // defined as 0 instead.
  EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::right()), 0.0f);
  // Turning forward into right about up is the positive turn, as for AngleAxis.
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::right(), Vector3::forward(), Vector3::up()), -90.0f);
  // In the plane, right to up is the positive turn, and Perpendicular below turns the same way.
  EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f);
  // The unsigned angle is wanted here: the direction lies below the axis, so a signed result would
  // be negative.
  EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::right(), Vector2{-1.0f, -1.0f}), 135.0f);
  EXPECT_EQ(Vector2::Perpendicular(Vector2::right()), Vector2::up());
  EXPECT_FLOAT_EQ(Vector3::Distance({1.0f, 1.0f, 1.0f}, {4.0f, 5.0f, 1.0f}), 5.0f);
}

TEST(Vector3, ProjectionReflectionAndClamping) {
  const Vector3 v{2.0f, 3.0f, 4.0f};
  // The axis has length 5 on purpose. The projection must divide by its squared length: 15 / 25 *
  // 5 = 3. Assuming a unit axis would give 75.
  EXPECT_TRUE(Near(Vector3::Project(v, Vector3::up() * 5.0f), {0.0f, 3.0f, 0.0f}));
  // A zero axis would divide by zero. Projecting on it gives nothing, and in ProjectOnPlane a zero
  // normal removes nothing, so v comes back unchanged.
  EXPECT_TRUE(Near(Vector3::Project(v, Vector3::zero()), Vector3::zero()));
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::up() * 5.0f), {2.0f, 0.0f, 4.0f}));
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::zero()), v));
  EXPECT_TRUE(Near(Vector3::Reflect({1.0f, -1.0f, 0.0f}, Vector3::up()), {1.0f, 1.0f, 0.0f}));
  EXPECT_EQ(Vector2::Reflect({1.0f, -1.0f}, Vector2::up()), (Vector2{1.0f, 1.0f}));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({0.0f, 3.0f, 4.0f}, 1.0f), {0.0f, 0.6f, 0.8f}));
  // This vector is 0.5 long, already under the limit, and must not be stretched up to it.
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({0.0f, 0.3f, 0.4f}, 1.0f), {0.0f, 0.3f, 0.4f}));
  EXPECT_EQ(Vector2::ClampMagnitude({3.0f, 4.0f}, 2.5f), (Vector2{1.5f, 2.0f}));
}

TEST(Vector3, LerpClampsAndMoveTowardsNeverPassesTheTarget) {
  const Vector3 a{0.0f, 0.0f, 0.0f};
  const Vector3 b{10.0f, -10.0f, 4.0f};
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, 0.5f), {5.0f, -5.0f, 2.0f}));
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, 1.5f), b));
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, -0.5f), a));
  EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, 1.5f), {15.0f, -15.0f, 6.0f}));
  EXPECT_EQ(Vector2::Lerp({0.0f, 0.0f}, {2.0f, 2.0f}, 7.0f), (Vector2{2.0f, 2.0f}));

  EXPECT_TRUE(Near(Vector3::MoveTowards(a, {0.0f, 0.0f, 10.0f}, 3.0f), {0.0f, 0.0f, 3.0f}));
  EXPECT_TRUE(Near(Vector3::MoveTowards(a, {0.0f, 0.0f, 10.0f}, 30.0f), {0.0f, 0.0f, 10.0f}));
  // The step is measured along the line, not per component: the distance is 5, so 2.5 goes half
  // way.
  EXPECT_EQ(Vector2::MoveTowards({0.0f, 0.0f}, {3.0f, 4.0f}, 2.5f), (Vector2{1.5f, 2.0f}));

  Vector3 velocity;
  Vector3 position = a;
  for (int frame = 0; frame < 300; ++frame)
    position = Vector3::SmoothDamp(position, b, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
  // The approach slows as it nears the target and does not land on it exactly, hence the wider
  // tolerance after 300 frames, which is 5 seconds.
  EXPECT_TRUE(Near(position, b, 1e-3f));
}

TEST(Vector3, SlerpTurnsTheDirectionAndBlendsTheLength) {
  const Vector3 halfway = Vector3::Slerp(Vector3::right() * 2.0f, Vector3::forward() * 4.0f, 0.5f);
  // The length blends from 2 to 4 on its own and gives 3. A straight blend would be (1, 0, 2),
  // only about 2.24 long and not at 45 degrees.
  EXPECT_NEAR(halfway.magnitude(), 3.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Angle(halfway, Vector3::right()), 45.0f, 1e-3f);
  EXPECT_NEAR(Vector3::Angle(halfway, Vector3::forward()), 45.0f, 1e-3f);

  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right(), Vector3::forward(), 1.5f), Vector3::forward()));
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right(), Vector3::forward(), -1.0f), Vector3::right()));
  // Twice the quarter turn from right to forward carries on to left.
  EXPECT_TRUE(Near(Vector3::SlerpUnclamped(Vector3::right(), Vector3::forward(), 2.0f), Vector3::left()));

  // Opposite directions have no preferred plane; the turn still goes through a perpendicular.
  const Vector3 across = Vector3::Slerp(Vector3::right(), Vector3::left(), 0.5f);
  // Only the length and the right angle are checked, so the choice of perpendicular stays free.
  EXPECT_NEAR(across.magnitude(), 1.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Dot(across, Vector3::right()), 0.0f, 1e-5f);
}

// ---- Quaternion -------------------------------------------------------------

TEST(Quaternion, RotatesKnownVectors) {
  const struct {
    const char* name;
    Quaternion rotation;
    Vector3 input;
    Vector3 expected;
  } cases[] = {
      {"identity", Quaternion::identity(), {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}},
      {"default is identity", Quaternion{}, {1.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 3.0f}},
      {"yaw +90 turns forward right", Quaternion::AngleAxis(90.0f, Vector3::up()), Vector3::forward(),
       Vector3::right()},
      {"yaw via Euler", Quaternion::Euler(0.0f, 90.0f, 0.0f), Vector3::forward(), Vector3::right()},
      {"pitch +90 turns forward down", Quaternion::Euler(90.0f, 0.0f, 0.0f), Vector3::forward(),
       Vector3::down()},
      {"roll +90 turns right up", Quaternion::Euler(0.0f, 0.0f, 90.0f), Vector3::right(), Vector3::up()},
      {"half turn", Quaternion::AngleAxis(180.0f, Vector3::up()), {1.0f, 2.0f, 3.0f}, {-1.0f, 2.0f, -3.0f}},
      {"unnormalised axis", Quaternion::AngleAxis(-90.0f, Vector3::up() * 7.0f), Vector3::forward(),
       Vector3::left()},
      {"zero axis", Quaternion::AngleAxis(45.0f, Vector3::zero()), Vector3::forward(), Vector3::forward()},
      {"diagonal third turn", Quaternion::AngleAxis(120.0f, Vector3::one()), Vector3::right(), Vector3::up()},
      {"length kept",
       Quaternion::Euler(30.0f, 40.0f, 50.0f),
       {0.0f, 0.0f, 5.0f},
       {5.0f * std::sin(40.0f * Mathf::Deg2Rad) * std::cos(30.0f * Mathf::Deg2Rad),
        -5.0f * std::sin(30.0f * Mathf::Deg2Rad),
        5.0f * std::cos(40.0f * Mathf::Deg2Rad) * std::cos(30.0f * Mathf::Deg2Rad)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // In the last row the 50-degree roll spins about forward and leaves the input alone. The pitch
    // of 30 then gives (0, -2.5, 4.33), and the yaw of 40 turns that to about (2.78, -2.5, 3.32).
    // The third-turn row cycles the axes: right to up, up to forward, forward to right.
    EXPECT_TRUE(Near(c.rotation * c.input, c.expected));
  }
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  // Roll then pitch: right -> up -> forward. Pitch first would leave right alone and then roll it up.
  EXPECT_TRUE(Near(Quaternion::Euler(90.0f, 0.0f, 90.0f) * Vector3::right(), Vector3::forward()));
  // Pitch then yaw: forward -> down, which yaw leaves alone. Yaw first would end at right.
  EXPECT_TRUE(Near(Quaternion::Euler(90.0f, 90.0f, 0.0f) * Vector3::forward(), Vector3::down()));

  const Vector3 angles[] = {{10.0f, 20.0f, 30.0f}, {-70.0f, 135.0f, 250.0f}, {90.0f, 45.0f, -45.0f}};
  for (const Vector3& e : angles) {
    SCOPED_TRACE(testing::PrintToString(e));
    // A product applies its right-hand factor first, so this reads as roll about z, then pitch
    // about x, then yaw about y. Swapping factors would change the rotation.
    const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) *
                                Quaternion::AngleAxis(e.x, Vector3::right()) *
                                Quaternion::AngleAxis(e.z, Vector3::forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed));
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e.x, e.y, e.z), composed));
  }
}

TEST(Quaternion, EulerAnglesReadsBackWhatEulerBuilt) {
  const struct {
    Vector3 input;
    Vector3 expected;  // each angle in [0, 360)
  } cases[] = {
      {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
      {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
      {{-30.0f, 200.0f, -100.0f}, {330.0f, 200.0f, 260.0f}},
      {{80.0f, 350.0f, 5.0f}, {80.0f, 350.0f, 5.0f}},
      {{45.0f, -45.0f, 180.0f}, {45.0f, 315.0f, 180.0f}},
      {{0.0f, 720.0f + 90.0f, 0.0f}, {0.0f, 90.0f, 0.0f}},
      // Pitch past the pole reads back as the equivalent pitch below 90.
      {{100.0f, 0.0f, 0.0f}, {80.0f, 180.0f, 180.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.input));
    // The tolerance is in degrees here, not in unit-vector components. Angles are compared
    // directly, so the expected values have to be the normalised ones, such as -30 + 360 = 330.
    EXPECT_TRUE(Near(Quaternion::Euler(c.input).eulerAngles(), c.expected, 2e-3f));
  }
}

TEST(Quaternion, EulerAnglesRoundTripsEveryOrientationIncludingThePoles) {
  // The pitches close to 90 on both sides test the switch between the ordinary readback and the
  // one used at the poles, where yaw and roll turn about the same line.
  for (const float x : {-90.0f, -89.99f, -60.0f, -1.0f, 0.0f, 30.0f, 89.0f, 89.999f, 90.0f}) {
    for (const float y : {-170.0f, 0.0f, 45.0f, 181.0f, 359.5f}) {
      for (const float z : {-30.0f, 0.0f, 90.0f, 270.0f}) {
        SCOPED_TRACE(testing::Message() << x << ", " << y << ", " << z);
        const Quaternion q = Quaternion::Euler(x, y, z);
        const Vector3 e = q.eulerAngles();
        for (const float angle : {e.x, e.y, e.z}) {
          EXPECT_GE(angle, 0.0f);
          // The upper bound excludes 360 itself. It is easy to hit: a tiny negative angle plus 360
          // rounds to exactly 360 in a float and has to be reported as 0.
          EXPECT_LT(angle, 360.0f);
        }
        // Different angle triples can describe one orientation, so the rebuilt rotation is
        // compared rather than the angles.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 1e-4f));
      }
    }
  }
  // Straight down or up the roll cannot be told from the yaw, so it all reads back as yaw.
  EXPECT_TRUE(Near(Quaternion::Euler(90.0f, 30.0f, 0.0f).eulerAngles(), {90.0f, 30.0f, 0.0f}, 1e-3f));
  // Looking straight down, roll counts against yaw: 30 - 20 = 10. Looking straight up it adds: 30
  // + 20 = 50, with the pitch of -90 read as 270.
  EXPECT_TRUE(Near(Quaternion::Euler(90.0f, 30.0f, 20.0f).eulerAngles(), {90.0f, 10.0f, 0.0f}, 1e-3f));
  EXPECT_TRUE(Near(Quaternion::Euler(-90.0f, 30.0f, 20.0f).eulerAngles(), {270.0f, 50.0f, 0.0f}, 1e-3f));
}

TEST(Quaternion, LookRotationAimsForwardAndKeepsTheTopUp) {
  const struct {
    Vector3 forward;
    Vector3 up;
  } cases[] = {
      {Vector3::forward(), Vector3::up()},      {Vector3::right(), Vector3::up()},
      {Vector3::back(), Vector3::up()},         {{3.0f, 1.0f, -2.0f}, Vector3::up()},
      {{1.0f, 0.0f, 1.0f}, {0.0f, 2.0f, 1.0f}}, {Vector3::forward(), Vector3::right()},
      {{0.2f, -0.9f, 0.1f}, Vector3::up()},     {Vector3::up(), Vector3::back()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << testing::PrintToString(c.forward) << " up "
                                    << testing::PrintToString(c.up));
    // In the table no up is parallel to its forward. If one were, its projection would be zero and
    // the expected top direction below would be a zero vector. The parallel cases are checked
    // separately after the loop, for the aim alone.
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    EXPECT_NEAR(Norm(q), 1.0f, 1e-5f);
    EXPECT_TRUE(Near(q * Vector3::forward(), c.forward.normalized()));
    // The new up is the requested up with its forward part removed.
    EXPECT_TRUE(Near(q * Vector3::up(), Vector3::ProjectOnPlane(c.up, c.forward).normalized()));
  }
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0.0f, 90.0f, 0.0f)));
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward(), Vector3::right()),
                           Quaternion::Euler(0.0f, 0.0f, -90.0f)));
  // No view direction means no rotation, rather than NaN from normalising a zero vector.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity()));
  // An up along the view direction still aims the view.
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up() * 3.0f) * Vector3::forward(), Vector3::up()));
  // An up pointing exactly against the view is as degenerate as one along it, since both make the
  // cross product with the view zero.
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::back(), Vector3::forward()) * Vector3::forward(),
                   Vector3::back()));
}

TEST(Quaternion, FromToRotationMapsOneDirectionOntoAnother) {
  const struct {
    Vector3 from;
    Vector3 to;
  } cases[] = {
      {Vector3::forward(), Vector3::right()}, {{1.0f, 2.0f, 3.0f}, {-3.0f, 0.5f, 2.0f}},
      {Vector3::up(), Vector3::up() * 4.0f},  {Vector3::right(), Vector3::left()},
      {Vector3::up(), Vector3::down()},       {{1.0f, 1.0f, 0.0f}, {-2.0f, -2.0f, 0.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << testing::PrintToString(c.from) << " -> "
                                    << testing::PrintToString(c.to));
    // Opposite directions have a zero cross product and so give no turning axis; a perpendicular
    // has to be picked. The last row does this off the basis axes and with different lengths.
    const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    EXPECT_NEAR(Norm(q), 1.0f, 1e-5f);
    // Just the mapped direction is checked, which leaves the axis of a half turn open.
    EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized()));
  }
  EXPECT_TRUE(
      SameRotation(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity()));
}

TEST(Quaternion, SlerpAndLerpClampTheirFractionAndStayUnit) {
  const Quaternion from = Quaternion::identity();
  const Quaternion to = Quaternion::AngleAxis(90.0f, Vector3::up());
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::up())));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 0.25f), Quaternion::AngleAxis(22.5f, Vector3::up())));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 2.0f), to));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, -1.0f), from));
  EXPECT_TRUE(
      SameRotation(Quaternion::SlerpUnclamped(from, to, 2.0f), Quaternion::AngleAxis(180.0f, Vector3::up())));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(from, to, 2.0f), to));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(from, to, -1.0f), from));
  // Halfway the straight blend and the arc agree on the rotation.
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(from, to, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::up())));

  // The same target written as -q: both still take the short 90-degree way.
  const Quaternion negated{-to.x, -to.y, -to.z, -to.w};
  // The dot product with the negated target is negative, so one side must change sign before
  // blending. Without that the path would be the 270-degree way round, and half of it would be
  // -135 degrees instead of 45.
  EXPECT_TRUE(
      SameRotation(Quaternion::Slerp(from, negated, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::up())));
  EXPECT_TRUE(
      SameRotation(Quaternion::Lerp(from, negated, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::up())));

  const Quaternion far = Quaternion::Euler(10.0f, 170.0f, -40.0f);
  for (const float t : {0.1f, 0.37f, 0.5f, 0.9f}) {
    SCOPED_TRACE(t);
    // A straight blend of two unit quaternions is shorter than 1, about 0.92 half way along a
    // 90-degree turn, so Lerp has to normalise its result.
    EXPECT_NEAR(Norm(Quaternion::Lerp(from, far, t)), 1.0f, 1e-6f);
    // Tripling t reaches 2.7, well outside the clamped range.
    EXPECT_NEAR(Norm(Quaternion::LerpUnclamped(from, far, t * 3.0f)), 1.0f, 1e-6f);
    EXPECT_NEAR(Norm(Quaternion::Slerp(from, far, t)), 1.0f, 1e-6f);
    // The angle covered must grow in proportion to t, which means a constant turning speed. The
    // tolerance is in degrees.
    EXPECT_NEAR(Quaternion::Angle(from, Quaternion::Slerp(from, far, t)), t * Quaternion::Angle(from, far),
                1e-2f);
  }
}

TEST(Quaternion, CompositionInverseAngleAndEquality) {
  const Quaternion a = Quaternion::Euler(20.0f, 30.0f, 40.0f);
  const Quaternion b = Quaternion::AngleAxis(70.0f, {1.0f, -2.0f, 0.5f});
  const Vector3 v{0.3f, -1.2f, 2.0f};
  // The right-hand factor acts first, so a * b means b and then a. The next check confirms that
  // the order matters.
  EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
  EXPECT_FALSE(SameRotation(a * b, b * a));
  EXPECT_TRUE(Near(Quaternion::Inverse(a) * (a * v), v));
  EXPECT_TRUE(SameRotation(a * Quaternion::Inverse(a), Quaternion::identity()));

  EXPECT_FLOAT_EQ(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(90.0f, Vector3::up())),
                  90.0f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::AngleAxis(-60.0f, Vector3::right()),
                                Quaternion::AngleAxis(60.0f, Vector3::right())),
              120.0f, 1e-3f);
  const Quaternion negated{-a.x, -a.y, -a.z, -a.w};
  // The exact zero is demanding: a dot product one float step below 1 would give about 0.04
  // degrees through acos. Values that close to 1 must count as no turn, and the sign of the dot
  // must be dropped.
  EXPECT_EQ(Quaternion::Angle(a, negated), 0.0f);
  EXPECT_EQ(a, negated);
  EXPECT_NE(a, b);
  // For one degree the dot product is cos(0.5°), about 0.99996, so equality must be strict enough
  // to tell that from 1.
  EXPECT_NE(Quaternion::identity(), Quaternion::AngleAxis(1.0f, Vector3::up()));

  EXPECT_NEAR(Norm(Quaternion{1.0f, 2.0f, 3.0f, 4.0f}.normalized()), 1.0f, 1e-6f);
  // A zero quaternion has no direction to scale, so the neutral rotation takes its place.
  EXPECT_EQ(Quaternion::Normalize({0.0f, 0.0f, 0.0f, 0.0f}), Quaternion::identity());

  float angle = 0.0f;
  Vector3 axis;
  // Angle and axis come back through references, and the axis comes back at unit length: (0, 3, 4)
  // / 5.
  Quaternion::AngleAxis(70.0f, {0.0f, 3.0f, 4.0f}).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 70.0f, 1e-3f);
  EXPECT_TRUE(Near(axis, {0.0f, 0.6f, 0.8f}));
}

TEST(Quaternion, RotateTowardsStepsWithoutPassingTheTarget) {
  const Quaternion to = Quaternion::AngleAxis(90.0f, Vector3::up());
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity(), to, 30.0f),
                           Quaternion::AngleAxis(30.0f, Vector3::up())));
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity(), to, 200.0f), to));
  // With no angle left, dividing the step by the remaining angle would be 5 / 0, so this case
  // needs its own way out.
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(to, to, 5.0f), to));
}

// ---- Color and Rect ---------------------------------------------------------

TEST(Color, InterpolatesAndCombinesPerChannel) {
  EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
  EXPECT_EQ(Color::clear().a, 0.0f);
  EXPECT_EQ(Color::grey(), Color::gray());
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_EQ(Color::Lerp(Color::clear(), Color::red(), 3.0f), Color::red());
  EXPECT_EQ(Color::Lerp(Color::clear(), Color::red(), -3.0f), Color::clear());
  // Without clamping, channels may exceed 1, alpha included: 0 + 2 * 1 = 2. The sum of red and
  // blue below likewise has an alpha of 2.
  EXPECT_EQ(Color::LerpUnclamped(Color::clear(), Color::red(), 2.0f), Color(2.0f, 0.0f, 0.0f, 2.0f));
  EXPECT_EQ(Color::red() + Color::blue(), Color(1.0f, 0.0f, 1.0f, 2.0f));
  EXPECT_EQ(Color::white() - Color::red(), Color(0.0f, 1.0f, 1.0f, 0.0f));
  // The expected values show that yellow is not a pure (1, 1, 0): 0.46 / 0.5 = 0.92 for green and
  // 0.008 / 0.5 = 0.016 for blue.
  EXPECT_EQ(Color::yellow() * Color(0.5f, 0.5f, 0.5f, 0.5f), Color(0.5f, 0.46f, 0.008f, 0.5f));
  EXPECT_EQ(0.5f * Color::white(), Color::white() * 0.5f);
  EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_NE(Color::white(), Color(1.0f, 1.0f, 1.0f, 0.999f));
}

TEST(Rect, EdgesContainmentAndOverlap) {
  // The arguments are a corner and a size, so the far edges are 10 + 30 = 40 and 20 + 40 = 60.
  // MinMaxRect below takes those edges instead and must arrive at the same rectangle.
  const Rect r{10.0f, 20.0f, 30.0f, 40.0f};
  EXPECT_EQ(r.xMax(), 40.0f);
  EXPECT_EQ(r.yMax(), 60.0f);
  EXPECT_EQ(r.center(), (Vector2{25.0f, 40.0f}));
  EXPECT_EQ(r.size(), (Vector2{30.0f, 40.0f}));
  EXPECT_EQ(r.position(), (Vector2{10.0f, 20.0f}));
  EXPECT_EQ(Rect::MinMaxRect(10.0f, 20.0f, 40.0f, 60.0f), r);
  EXPECT_EQ(Rect(Vector2{10.0f, 20.0f}, Vector2{30.0f, 40.0f}), r);

  // The low edges belong to the rectangle and the high edges do not, so a point on the border
  // between two adjoining rectangles falls in just one of them.
  const struct {
    Vector2 point;
    bool inside;
  } points[] = {{{10.0f, 20.0f}, true},
                {{39.99f, 59.99f}, true},
                {{40.0f, 30.0f}, false},
                {{20.0f, 60.0f}, false},
                {{9.99f, 30.0f}, false}};
  for (const auto& p : points) {
    SCOPED_TRACE(testing::PrintToString(p.point));
    EXPECT_EQ(r.Contains(p.point), p.inside);
  }

  // The two share a corner of 1 by 1, from (39, 59) to (40, 60). The next rectangle encloses r
  // completely, which a test looking just for corners inside r would miss.
  EXPECT_TRUE(r.Overlaps({39.0f, 59.0f, 5.0f, 5.0f}));
  EXPECT_TRUE(r.Overlaps({0.0f, 0.0f, 100.0f, 100.0f}));
  EXPECT_FALSE(r.Overlaps({40.0f, 20.0f, 5.0f, 5.0f}));  // touching the right edge
  EXPECT_FALSE(r.Overlaps({10.0f, 0.0f, 5.0f, 20.0f}));  // touching the bottom edge
}

}  // namespace
}  // namespace hunt
