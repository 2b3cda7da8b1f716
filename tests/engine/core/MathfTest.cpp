/*
 * Pins down the numeric rules of the math helpers: how ties round, what zero vectors and singular
 * matrices give, how wide approximate equality is, and the form of text and angles.
 */
#include <gtest/gtest.h>

#include "engine/core/Mathf.h"

using namespace Engine;

TEST(MathfTest, RoundsHalfToEven) {
  const struct {
    float in;
    int out;
  } cases[] = {{0.5f, 0},   {1.5f, 2},    {2.5f, 2},    {3.5f, 4},  {-0.5f, 0},
               {-1.5f, -2}, {2.4999f, 2}, {2.5001f, 3}, {-2.6f, -3}};
  for (const auto& c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
}

TEST(MathfTest, NormalisingZeroGivesZeroAndEqualityIsApproximate) {
  EXPECT_EQ(Normalize(Vector3(0)), Vector3(0));
  EXPECT_EQ(Normalize(Vector3(1e-6f, 0, 0)), Vector3(0));
  EXPECT_TRUE(Approximately(Normalize(Vector3(0, 3, 4)), Vector3(0, 0.6f, 0.8f)));
  // These two checks bracket the tolerance: a difference of 0.000005 in z still counts as equal,
  // one of 0.0001 does not.
  EXPECT_TRUE(Approximately(Vector3(1, 2, 3), Vector3(1, 2, 3.000005f)));
  EXPECT_FALSE(Approximately(Vector3(1, 2, 3), Vector3(1, 2, 3.0001f)));
}

TEST(MathfTest, SingularMatrixInvertsToZero) {
  Matrix4x4 singular(1.0f);
  singular[1] = singular[0];  // two equal columns
  EXPECT_EQ(Inverse(singular), Matrix4x4(0.0f));
  Matrix4x4 m(2.0f);
  // Column 3 is the translation, so m takes (5, 6, 7) to (11, 14, 17) and the inverse has to bring
  // it back.
  m[3] = Vector4(1, 2, 3, 1);
  EXPECT_TRUE(Approximately(Vector3(Inverse(m) * m * Vector4(5, 6, 7, 1)), Vector3(5, 6, 7)));
}

TEST(MathfTest, VectorTextHasTwoDecimals) {
  EXPECT_EQ(ToString(Vector3(1, -2.5f, 0.126f)), "(1.00, -2.50, 0.13)");
  EXPECT_EQ(ToString(Vector2(3, 4)), "(3.00, 4.00)");
}

TEST(MathfTest, EulerAnglesComeBackInZeroTo360) {
  const Vector3 e = QuaternionToEuler(EulerToQuaternion({-30, -90, 10}));
  EXPECT_NEAR(e.x, 330, 1e-3);
  EXPECT_NEAR(e.y, 270, 1e-3);
  EXPECT_NEAR(e.z, 10, 1e-3);
}
