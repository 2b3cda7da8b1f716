// Motion paths, coordinate frames, following, arrow trails, ground height and scene
// touch as the scripts reach them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Input.h"
#include "shell/boot/GameManager.h"
#include "shell/world/BattleData.h"
#include "shell/world/SceneTouchHelper.h"
#include "shell/world/TargetArrow.h"
#include "shell/world/TerrainCollider.h"
#include "shell/world/TransformByTarget.h"
#include "tests/support/lua/LuaBindingTest.h"

using ::testing::HasSubstr;

namespace {

// Runs the world helpers from Lua with positions chosen so that the results can be worked out by
// hand. Curves and frames are plain values made by the scripts, whereas the follower, trail and
// terrain are components created in C++ and pushed as globals. The touch test needs a whole small
// scene with a screen size, a tagged camera and a ground plane. Several of these helpers keep
// static settings that scripts may change, so TearDown puts them back for the next test.
class WorldWrapsTest : public Lua::Testing::LuaBindingTest {
 protected:
  // Vectors travel as plain tables.
  void SetUp() override {
    Lua::Testing::LuaBindingTest::SetUp();
    Run("function Vector3(x, y, z) return {x = x, y = y, z = z} end");
  }
  void TearDown() override {
    // Touch layers, layer names and the terrain sampling values are static and would outlive the
    // test. FollowingTrailAndGroundFromLua, for one, leaves ResamplePrecision at 0.5.
    Game::SceneTouchHelper::Reset();
    Engine::LayerMask::ResetLayerNames();
    Game::TerrainCollider::ResamplePrecision = 0.2f;
    Game::TerrainCollider::SampleRange = 10;
    Lua::Testing::LuaBindingTest::TearDown();
  }
};

TEST_F(WorldWrapsTest, CurvesAndFramesFromLua) {
  // The first curve runs from x = 0 to 4 and peaks at (2, 1) halfway, which fits x = 4t and y =
  // 4t(1 - t), so its direction at t = 0 is (4, 4). Four vectors select the other constructor,
  // whose curve must end at its third argument. The frame has its origin at x = 10 and an x axis
  // of length 2: local x = 1 maps to 10 + 2 * 1 = 12, or to 2 when false leaves the origin out,
  // and WorldToLocal takes 12 back to 1.
  Run(R"(
    local c = Game.CurveParabola.New(Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(2, 5, 0), 0.5)
    local top = c:GetPos(0.5)
    assert(math.abs(top.x - 2) < 1e-4 and math.abs(top.y - 1) < 1e-4, tostring(top))
    assert(math.abs(c:TotalTime(2) - 2) < 1e-5)
    local d = c:GetDir(0)
    assert(math.abs(d.x - 4) < 1e-4 and math.abs(d.y - 4) < 1e-4)
    local m = c.L2wMatrix
    assert(math.abs(m.m03 - 2) < 1e-5 and math.abs(m.m00 + 1) < 1e-5, tostring(m))
    local col = m:GetColumn(3)
    assert(col.x == m.m03 and col.w == 1 and m:GetRow(3).w == 1)
    local o = m:MultiplyPoint(Vector3(0, 0, 0))
    assert(math.abs(o.x - 2) < 1e-5)
    local s = Game.CurveParabola.New(Vector3(0, 0, 0), Vector3(1, 1, 0), Vector3(10, 0, 0), Vector3(1, -1, 0))
    local e = s:GetPos(1)
    assert(math.abs(e.x - 10) < 1e-3 and math.abs(e.y) < 1e-3)

    local h = Game.CoordinateHelper.New(Vector3(2, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1), Vector3(10, 0, 0))
    local w = h:LocalToWorld(Vector3(1, 1, 1))
    assert(w.x == 12 and w.y == 1, tostring(w))
    local dir = h:LocalToWorld(Vector3(1, 1, 1), false)
    assert(dir.x == 2)
    local l = h:WorldToLocal(Vector3(12, 1, 1))
    assert(math.abs(l.x - 1) < 1e-5)
  )");
  // The constructors are told apart by the number and types of their arguments, and a number in
  // second place fits neither of them.
  EXPECT_THAT(Error("Game.CurveParabola.New(Vector3(0, 0, 0), 1, 2, 3)"),
              HasSubstr("invalid arguments to ctor method: Game.CurveParabola.New"));
  // Three points without a fourth argument match no constructor, so the error comes from New and
  // GetPos is never reached.
  EXPECT_THAT(
      Error("Game.CurveParabola.New(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 1, 0)):GetPos(0.5)"),
      HasSubstr("invalid arguments to ctor method: Game.CurveParabola.New"));
  EXPECT_THAT(Error("local c = Game.CurveParabola.New(Vector3(0,0,0), Vector3(4,0,0), Vector3(2,5,0), 1); "
                    "c.L2wMatrix = 1"),
              HasSubstr("L2wMatrix"));
  // Columns count from 0, so 3, read above, is the last valid index and 4 must raise an error.
  EXPECT_THAT(
      Error(
          "Game.CurveParabola.New(Vector3(0,0,0), Vector3(4,0,0), Vector3(2,5,0), 1).L2wMatrix:GetColumn(4)"),
      HasSubstr("Index out of bounds: column 4"));
}

TEST_F(WorldWrapsTest, FollowingTrailAndGroundFromLua) {
  auto* target = Engine::GameObject::Create("target")->transform();
  target->SetPosition({1, 2, 3});
  auto* follow = Engine::GameObject::Create("follower")->AddComponent<Game::TransformByTarget>();
  auto* trail = Engine::GameObject::Create("trail")->AddComponent<Game::TargetArrow>();
  // Starts disabled so that the later checks show BeginShow switching the trail on and Stop
  // switching it off.
  trail->SetEnabled(false);
  Engine::LayerMask::SetLayerName(9, "ColliderScene");
  Engine::GameObject* groundObject = Engine::GameObject::Create("ground");
  groundObject->AddComponent<Engine::PlaneCollider>();
  auto* terrain = groundObject->AddComponent<Game::TerrainCollider>();
  terrain->edgeMinPos = {0, -1, 0};
  terrain->edgeMaxPos = {0, 3, 0};
  // The typed push gives Lua the object as its own class, so the script can use the members
  // without a Cast.
  Lua::Stack<Game::TransformByTarget*>::Push(L(), follow);
  lua_setglobal(L(), "follow");
  Lua::Stack<Engine::Transform*>::Push(L(), target);
  lua_setglobal(L(), "target");
  Lua::Stack<Game::TargetArrow*>::Push(L(), trail);
  lua_setglobal(L(), "trail");
  Lua::Stack<Game::TerrainCollider*>::Push(L(), terrain);
  lua_setglobal(L(), "terrain");

  // Besides the settings read back here, the script leaves work for C++ to check: the follower's
  // target and offset take effect at the next step, ResamplePrecision is a static that must change
  // on the C++ side, and h stays global so that it can be read after the script.
  Run(R"(
    follow:SetTarget(target)
    follow.SyncPositionX = false
    follow.SyncPositionPrecision = 0.5
    follow.PositionOffset = Vector3(0, 1, 0)
    assert(follow.SyncPosition and not follow.SyncPositionX and not follow.SyncRotation and not follow.SyncScale)
    assert(follow.SyncPositionPrecision == 0.5 and follow.PositionOffset.y == 1)
    trail:BeginShow(target, Vector3(5, 0, 0))
    assert(Game.TerrainCollider.SampleRange == 10)
    Game.TerrainCollider.ResamplePrecision = 0.5
    h = terrain:GetHeight(1, 1)
    assert(terrain.EdgeMaxPos.y == 3)
    local p = Game.TerrainCollider.SamplePos(Vector3(1, 2, 3))
    assert(p.x == 1 and p.y == 2 and p.z == 3)
  )");
  Engine::World::Step(0.016f);
  // The target at (1, 2, 3) plus the offset (0, 1, 0) gives (1, 3, 3). With x synchronisation off,
  // the follower keeps its own x of 0.
  EXPECT_EQ(follow->transform()->Position(), Engine::Vector3(0, 3, 3));
  EXPECT_TRUE(trail->Enabled());
  EXPECT_FLOAT_EQ(Game::TerrainCollider::ResamplePrecision, 0.5f);
  EXPECT_EQ(Eval<float>("h"), 0.0f);  // no navigation mesh: the ground hit itself
  Run("trail:Stop()");
  EXPECT_FALSE(trail->Enabled());
  // The game manager keeps a trail for the scripts (no frame runs: its start hands over to Lua).
  auto* manager = Engine::GameObject::Create("GameManager")->AddComponent<Game::GameManager>();
  Run(R"(
    local gm = Game.GameManager.Singleton()
    assert(gm.TargetArrow == nil)
    gm.TargetArrow = trail
    assert(gm.TargetArrow == trail)
  )");
  EXPECT_EQ(manager->TargetArrow.Get(), trail);
  // The edge positions were set in C++ above, and scripts may only read them.
  EXPECT_THAT(Error("terrain.EdgeMinPos = Vector3(1, 1, 1)"), HasSubstr("EdgeMinPos"));
  // The Lua global still refers to the follower after the native object is gone. Using it must end
  // in a Lua error that names the member, not in a read of the destroyed component.
  Engine::Object::DestroyImmediate(follow->gameObject());
  EXPECT_THAT(Error("local x = follow.SyncPosition"),
              HasSubstr("attempt to index SyncPosition on a nil value"));
}

TEST_F(WorldWrapsTest, SceneTouchFromLuaReturnsThePointAndTheObjectAfterTheResult) {
  // The mouse position set below, (640, 360), is the centre of this screen, so the ray leaves
  // straight along the camera's view.
  Engine::Screen::SetResolution(1280, 720);
  Engine::LayerMask::SetLayerName(8, "Ground");
  auto* camObject = Engine::GameObject::Create("cam");
  // The script never names a camera. The tag is how the helper can find this one, and RayCamera is
  // checked to be cam.
  camObject->SetTag("MainCamera");
  // From 10 up and 10 back, looking down at 45 degrees, the centre ray meets the ground at the
  // origin after about 14.1 units. That is within the RayDistance of 200 but beyond the 3 the
  // script sets later.
  camObject->transform()->SetPosition({0, 10, -10});
  camObject->transform()->SetEulerAngles({45, 0, 0});
  camObject->AddComponent<Engine::Camera>();
  Engine::GameObject* ground = Engine::GameObject::Create("ground");
  ground->SetLayer(8);
  ground->AddComponent<Engine::PlaneCollider>();
  Engine::Input::SetMousePosition({640, 360, 0});

  // The vector and nil arguments stand for the out parameters, whose values follow the boolean
  // result. A leading number replaces the layers added before, and 4 does not cover the ground on
  // layer 8, so that call misses and gives no object. RaycastPos takes the position to test from
  // its first argument, so it hits at x = 2 and not under the mouse.
  Run(R"(
    Game.SceneTouchHelper.AddLayer({8})
    ok, pos, obj = Game.SceneTouchHelper.Raycast(Vector3(0, 0, 0), nil)
    assert(ok and obj.name == 'ground' and math.abs(pos.z) < 1e-3, tostring(pos))
    ok2, pos2, obj2 = Game.SceneTouchHelper.Raycast(4, Vector3(0, 0, 0), nil)
    assert(not ok2 and obj2 == nil)
    ok3, pos3 = Game.SceneTouchHelper.RaycastPos(Vector3(2, 0, 1), Vector3(0, 0, 0), nil)
    assert(ok3 and math.abs(pos3.x - 2) < 1e-3)
    assert(Game.SceneTouchHelper.RayDistance == 200)
    Game.SceneTouchHelper.RayDistance = 3
    assert(not Game.SceneTouchHelper.Raycast(Vector3(0, 0, 0), nil))
    assert(Game.SceneTouchHelper.RayCamera.gameObject.name == 'cam')
    assert(Game.SceneTouchHelper.FindClosestEdge(Vector3(0, 0, 0)) == false)
    assert(Game.SceneTouchHelper.IsTouching() == false and Game.SceneTouchHelper.IsTouchUp() == false)
    assert(Game.SceneTouchHelper.IsTouchOnUI() == false)
    Game.SceneTouchHelper.NewObj(Vector3(1, 2, 3), 'marker')
    Game.SceneTouchHelper.ClearLayer()
    Game.SceneTouchHelper.resetLayerMask()
    Game.SceneTouchHelper.RemoveLayer({8})
  )");
  // The object made by NewObj stays in the world, where it can be found by the name the script
  // gave it.
  EXPECT_NE(Engine::GameObject::Find("marker"), nullptr);
  // After the clear, the reset and the removal of a layer that is no longer in it, the mask must
  // be exactly 0, with no bit left over.
  EXPECT_EQ(Game::SceneTouchHelper::castLayerMask, 0);
  EXPECT_THAT(Error("Game.SceneTouchHelper.Raycast()"),
              HasSubstr("invalid arguments to method: Game.SceneTouchHelper.Raycast"));
}

TEST_F(WorldWrapsTest, BattleHoldersFromLua) {
  Run(R"(
    local d = Game.BattlePosCoreData.New()
    assert(d.F2CDis == 0 and d.B2FDis == 0 and d.SideDis == 0)
    Game.BattleDataLinker.data = 'formation'
    assert(Game.BattleDataLinker.data == 'formation')
    assert(tostring(Game.BattleDataLinker.New()) == 'Game.BattleDataLinker')
  )");
  // Written from Lua into a static C++ string, so the value is the same on both sides.
  EXPECT_EQ(Game::BattleDataLinker::data, "formation");
  EXPECT_THAT(Error("Game.BattlePosCoreData.New().F2CDis = 3"), HasSubstr("F2CDis"));
  // TearDown does not restore this static, so the test empties it itself.
  Game::BattleDataLinker::data.clear();
}

}  // namespace
