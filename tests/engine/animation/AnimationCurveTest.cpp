/*
 * Checks curve evaluation against hand-computed values and checks how keys are inserted and
 * removed. The first test runs a table of curves through Evaluate, and the second edits one curve
 * step by step, so its expected indices depend on the order of the calls.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/animation/AnimationCurve.h"

namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;

TEST(AnimationCurveTest, HermiteSpansBetweenKeysAndHeldEnds) {
  struct Case {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // The quarter-way ease is 3 * 0.0625 - 2 * 0.015625 = 0.15625. In the first sloped case, s is
  // 0.5 and the tangent terms are 2 * 0.125 and 2 * -0.125, which cancel to 0. An infinite tangent
  // holds the left key's value until the next key.
  const Case cases[] = {
      {"no keys", AnimationCurve(), 0.3f, 0.0f},
      {"linear middle", AnimationCurve::Linear(0, 0, 1, 1), 0.25f, 0.25f},
      {"linear before the first key", AnimationCurve::Linear(0, 0, 1, 1), -3.0f, 0.0f},
      {"linear after the last key", AnimationCurve::Linear(0, 0, 1, 1), 7.0f, 1.0f},
      // Flat tangents: smoothstep 3s^2 - 2s^3.
      {"ease at a quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {"ease in the middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      // Span of length 2 from 1 to 3: tangents scale with the span's length.
      {"sloped tangents", AnimationCurve{Keyframe(1, 0, 0, 1), Keyframe(3, 0, 1, 0)}, 2.0f, 0.0f},
      {"sloped tangents at a quarter", AnimationCurve{Keyframe(1, 0, 0, 1), Keyframe(3, 2, 1, 0)}, 1.5f,
       0.5f},
      {"step", AnimationCurve{Keyframe(0, 1, 0, inf), Keyframe(1, 0)}, 0.99f, 1.0f},
      {"three keys, second span", AnimationCurve{Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 0)}, 1.5f, 0.5f},
      {"on a key", AnimationCurve{Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 0)}, 1.0f, 1.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurveTest, KeysStayInTimeOrderAndOneKeyPerTime) {
  AnimationCurve curve;
  // AddKey returns the index where the key landed, so time 0 goes in front of time 2 and also gets
  // 0. A time already taken gives -1 and leaves the curve as it was.
  EXPECT_EQ(curve.AddKey(2, 20), 0);
  EXPECT_EQ(curve.AddKey(0, 0), 0);
  EXPECT_EQ(curve.AddKey(1, 10), 1);
  EXPECT_EQ(curve.AddKey(1, 99), -1);
  ASSERT_EQ(curve.length(), 3);
  EXPECT_FLOAT_EQ(curve.keys[2].value, 20.0f);
  // An index past the end removes nothing; the next call takes out the middle key.
  curve.RemoveKey(7);
  curve.RemoveKey(1);
  EXPECT_EQ(curve.length(), 2);
}

}  // namespace
