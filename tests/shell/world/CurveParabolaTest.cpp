#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "shell/world/CoordinateHelper.h"
#include "shell/world/CurveParabola.h"

using Engine::Vector3;
using Game::CoordinateHelper;
using Game::CurveParabola;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

}  // namespace

TEST(CurveParabolaTest, PureArchRunsFromEntryToExitOverItsMiddle) {
  const CurveParabola c({0, 0, 0}, {4, 0, 0}, {2, 5, 0}, 0.5f);
  EXPECT_TRUE(c.IsInPoint());
  EXPECT_EQ(c.StraightPer(), 0);
  EXPECT_FLOAT_EQ(c.OffsetYLocal(), 1);
  const struct {
    float per;
    Vector3 pos;
  } cases[] = {{0, {0, 0, 0}},    {0.5f, {2, 1, 0}},
               {1, {4, 0, 0}},    {0.25f, {1, std::sin(Engine::Mathf::kPi * 0.25f), 0}},
               {1.5f, {4, 0, 0}},  // past the end it stays at the exit
               {3, {4, 0, 0}}};
  for (const auto& k : cases) ExpectNear(c.GetPos(k.per), k.pos, std::to_string(k.per).c_str());
  EXPECT_FLOAT_EQ(c.TotalTime(2), 2);
  // Heading: the derivative of a parabola of the same height, level at the top.
  ExpectNear(c.GetDir(0), {4, 4, 0}, "dir 0");
  ExpectNear(c.GetDir(0.5f), {4, 0, 0}, "dir 0.5");
  ExpectNear(c.GetDir(1), {4, -4, 0}, "dir 1");
  ExpectNear(c.GetDir(2), {4, -4, 0}, "dir past the end");
  // The frame: x runs from the exit to the entry, the origin is the midpoint.
  const Engine::Matrix4x4& m = c.L2wMatrix();
  ExpectNear(Vector3(m[0]), {-1, 0, 0}, "x axis");
  ExpectNear(Vector3(m[1]), {0, 1, 0}, "y axis");
  ExpectNear(Vector3(m[3]), {2, 0, 0}, "origin");
}

TEST(CurveParabolaTest, ArchWithStraightSegmentMeetsBothDirections) {
  Engine::Console::Clear();
  // Leaving (0,0,0) upwards to the right, arriving at (10,0,0) downwards to the right.
  const Vector3 in(0, 0, 0), inDir(1, 1, 0), out(10, 0, 0), outDir(1, -1, 0);
  const CurveParabola c(in, inDir, out, outDir);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "Plane ray cast failed"), 0u);
  ExpectNear(c.GetPos(0), in, "start");
  ExpectNear(c.GetPos(1), out, "end");
  const Vector3 d0 = Engine::Normalize(c.GetDir(0));
  const Vector3 d1 = Engine::Normalize(c.GetDir(1));
  ExpectNear(d0, Engine::Normalize(inDir), "entry heading");
  ExpectNear(d1, Engine::Normalize(outDir), "exit heading");
  // Symmetric directions: no straight part is needed, the top is at x = 5, height 5/2.
  ExpectNear(c.GetPos(0.5f), {5, 2.5f, 0}, "top");
  // Time counts the straight part only, which this path lacks.
  EXPECT_EQ(c.StraightPer(), 0);
  EXPECT_NEAR(c.TotalTime(5), 0, 1e-4);

  // A longer run-out: the straight part follows the arch and is run at the speed.
  const CurveParabola longer({0, 0, 0}, {1, 1, 0}, {14, -4, 0}, {1, -1, 0});
  EXPECT_GT(longer.StraightPer(), 0);
  EXPECT_TRUE(longer.IsInPoint());  // the arch leaves the entry, the straight part follows
  ExpectNear(longer.GetPos(1), {14, -4, 0}, "long end");
  ExpectNear(longer.GetPos(0), {0, 0, 0}, "long start");
  ExpectNear(Engine::Normalize(longer.GetDir(0)), Engine::Normalize(Vector3(1, 1, 0)), "long entry heading");
  ExpectNear(Engine::Normalize(longer.GetDir(1)), Engine::Normalize(Vector3(1, -1, 0)), "long exit heading");
  // The straight part takes its share of the progress range at the given speed.
  const float share = longer.StraightPer() / (longer.StraightPer() + 1);
  const float straightLength = glm::length(longer.GetPos(1) - longer.GetPos(1 - share));
  ExpectNear(Engine::Normalize(longer.GetPos(1) - longer.GetPos(1 - share)),
             Engine::Normalize(Vector3(1, -1, 0)), "straight part along the exit heading");
  EXPECT_NEAR(longer.TotalTime(2) * share, straightLength / 2, 1e-3);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "Plane ray cast failed"), 0u);
}

TEST(CurveParabolaTest, ParallelDirectionsMissThePlaneAndCentreOnTheWorldOrigin) {
  Engine::Console::Clear();
  const CurveParabola c({5, 0, 0}, {0, 0, 1}, {8, 0, 0}, {0, 0, 1});
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "Plane ray cast failed"), 1u);
  ExpectNear(Vector3(c.L2wMatrix()[3]), {0, 0, 0}, "origin");
}

TEST(CoordinateHelperTest, ConvertsPointsAndDirectionsThroughASkewedFrame) {
  const CoordinateHelper h({2, 0, 0}, {1, 1, 0}, {0, 0, 3}, {10, 20, 30});
  const struct {
    Vector3 local;
    bool isPos;
    Vector3 world;
  } cases[] = {{{0, 0, 0}, true, {10, 20, 30}},
               {{1, 1, 1}, true, {13, 21, 33}},
               {{1, 1, 1}, false, {3, 1, 3}},  // a direction ignores the origin
               {{-1, 2, 0.5f}, false, {0, 2, 1.5f}}};
  for (const auto& k : cases) {
    ExpectNear(h.LocalToWorld(k.local, k.isPos), k.world, "to world");
    ExpectNear(h.WorldToLocal(k.world, k.isPos), k.local, "to local");
  }
  const CoordinateHelper flat({1, 0, 0}, {2, 0, 0}, {0, 0, 1}, {1, 1, 1});
  ExpectNear(flat.WorldToLocal({5, 5, 5}, true), {0, 0, 0}, "no inverse");
}
