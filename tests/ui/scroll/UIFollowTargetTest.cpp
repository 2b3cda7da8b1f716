/*
 * Checks UI elements that follow a point in the world, in the game's version and in the
 * framework's. The setup provides what following needs: a tagged main camera, a canvas with its
 * manager, a running scheduler and a Lua host. For the game's version, judges running beside the
 * component decide from the target whether it is enabled and whether its element is active, so
 * tests change the target, step a frame and read the result. The expected places come from
 * projecting the same point through the main camera.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/schedule/Scheduler.h"
#include "shell/lua/LuaManager.h"
#include "ui/canvas/UIManager.h"
#include "ui/scroll/UIFollowTarget.h"
#include "ui/scroll/VelmoraUIFollowTarget.h"

namespace Game {
namespace {

using Engine::Camera;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;
using Engine::World;

// The tolerance allows for rounding in the projection. Screen positions are in pixels, so 0.01 is
// still far below anything visible.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-2f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
void ExpectNear(const Vector2& a, const Vector2& b, float eps = 1e-2f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

class UIFollowTargetTest : public ::testing::Test {
 protected:
  // The resolution is set before the camera is made, since both the projection and the expected
  // positions depend on it. The target starts 10 in front of a camera at the origin, inside the
  // view.
  void SetUp() override {
    World::Reset();
    Engine::Screen::SetResolution(1280, 720);
    Velmora::Scheduler::Start();
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    cam_ = camGo->AddComponent<Camera>();
    GameObject* rootGo = GameObject::CreateWithTransform<RectTransform>("UIRoot");
    rootGo->AddComponent<Engine::Canvas>();
    rootGo->AddComponent<UIManager>();
    host_ = GameObject::Create("Host")->AddComponent<LuaManager>();
    target_ = GameObject::Create("Target")->transform();
    target_->SetPosition(Vector3(1, 1, 10));
  }
  // Closes the host's Lua state with the world.
  void TearDown() override { World::Reset(); }

  // The active flag is applied before the component is added, so a follower made with false has
  // never been active. The target is set afterwards in both cases.
  UIFollowTarget* MakeFollower(bool active = true) {
    GameObject* go = GameObject::CreateWithTransform<RectTransform>("Plate");
    go->transform()->SetParent(GameObject::Find("UIRoot")->transform(), false);
    go->SetActive(active);
    auto* f = go->AddComponent<UIFollowTarget>();
    f->SetTarget(target_);
    return f;
  }

  // Where the main camera shows `world`, as the element is placed on the overlay.
  Vector2 Screen(const Vector3& world) const { return Vector2(cam_->WorldToScreenPoint(world)); }
  // Turns a viewport position, where 0 to 1 is the visible range, into a world point at the given
  // depth, so that tests can place the target just inside or outside a limit.
  Vector3 AtViewport(float x, float y, float depth = 10) const {
    return cam_->ViewportToWorldPoint(Vector3(x, y, depth));
  }

  Camera* cam_ = nullptr;
  LuaManager* host_ = nullptr;
  Engine::Transform* target_ = nullptr;
};

TEST_F(UIFollowTargetTest, FollowsEachFrameAndStopsWellOutsideTheView) {
  UIFollowTarget* f = MakeFollower();
  World::Step(0.1f);
  ExpectNear(Vector2(f->transform()->Position()), Screen(target_->Position()));

  struct Case {
    const char* what;
    Vector3 at;
    bool behindIsOff;
    bool following;
  };
  // The view is widened by 0.3 on each side, so a point counts as in from -0.3 to 1.3 on both
  // axes, and the rows test 0.01 to either side of that. The rows share one follower and their
  // order matters: those that return inside also show that a disabled follower is enabled again.
  const Case cases[] = {
      {"x 1.29 is in", AtViewport(1.29f, 0.5f), false, true},
      {"x 1.31 is out", AtViewport(1.31f, 0.5f), false, false},
      {"back at the centre", AtViewport(0.5f, 0.5f), false, true},
      {"y -0.29 is in", AtViewport(0.5f, -0.29f), false, true},
      {"y -0.31 is out", AtViewport(0.5f, -0.31f), false, false},
      {"x -0.29 is in", AtViewport(-0.29f, 0.5f), false, true},
      {"x -0.31 is out", AtViewport(-0.31f, 0.5f), false, false},
      {"y 1.29 is in", AtViewport(0.5f, 1.29f), false, true},
      {"y 1.31 is out", AtViewport(0.5f, 1.31f), false, false},
      {"behind the camera counts by x and y alone", Vector3(0, 0, -10), false, true},
      {"unless the owner says behind is off screen", Vector3(0, 0, -10), true, false},
      {"in front again", AtViewport(0.5f, 0.5f), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f->SetOffScreenBehindCamera(c.behindIsOff);
    target_->SetPosition(c.at);
    World::Step(0.1f);
    EXPECT_EQ(f->Enabled(), c.following);
    if (c.following) {
      ExpectNear(Vector2(f->transform()->Position()), Screen(c.at));
    } else {
      // Placed once where the point went out; it stays there while the point is away.
      const Vector3 placed = f->transform()->Position();
      ExpectNear(Vector2(placed), Screen(c.at));
      // The nudge is small enough to keep the point outside, yet a follower that still tracked it
      // would move. That is why the position is compared exactly and not with a tolerance.
      target_->SetPosition(c.at + Vector3(0, 0.01f, 0));
      World::Step(0.1f);
      EXPECT_FALSE(f->Enabled());
      EXPECT_EQ(f->transform()->Position(), placed);
    }
  }
}

TEST_F(UIFollowTargetTest, TheElementIsActiveExactlyWhileItsTargetIs) {
  UIFollowTarget* f = MakeFollower();
  GameObject* plate = f->gameObject();
  World::Step(0.1f);
  ASSERT_TRUE(f->JudgesRunning());

  // The judges have to go on while the plate is inactive, because otherwise nothing could switch
  // it on again when the target returns.
  target_->gameObject()->SetActive(false);
  World::Step(0.1f);
  EXPECT_FALSE(plate->ActiveSelf());
  target_->gameObject()->SetActive(true);
  World::Step(0.1f);
  EXPECT_TRUE(plate->ActiveSelf());
  // Switched off from outside: back within a frame.
  plate->SetActive(false);
  World::Step(0.1f);
  EXPECT_TRUE(plate->ActiveSelf());
  // A target under an inactive parent is still active by its own flag.
  GameObject* parent = GameObject::Create("Parent");
  target_->SetParent(parent->transform(), true);
  parent->SetActive(false);
  World::Step(0.1f);
  EXPECT_TRUE(plate->ActiveSelf());
  f->SetTarget(nullptr);
  World::Step(0.1f);
  EXPECT_FALSE(plate->ActiveSelf());
  // The judges end with the component.
  Engine::Object::Destroy(f);
  World::Step(0.1f);
  EXPECT_EQ(Engine::RunningCoroutineCount(), 0);
}

TEST_F(UIFollowTargetTest, TheOffsetIsAPointInTheTargetsOwnSpace) {
  UIFollowTarget* f = MakeFollower();
  target_->SetLocalScale(Vector3(2));
  target_->SetEulerAngles(Vector3(0, 0, 90));  // up is now -x
  f->SetOffset(Vector3(0, 2, 0));
  // The offset is scaled and then turned with the target: (0, 2, 0) becomes (0, 4, 0) at scale 2,
  // and the quarter turn about z makes it (-4, 0, 0).
  ExpectNear(f->FollowedPoint(), target_->Position() + Vector3(-4, 0, 0));
  World::Step(0.1f);
  ExpectNear(Vector2(f->transform()->Position()), Screen(f->FollowedPoint()));
  // Settings kept for the scripts change nothing on screen.
  const Vector3 placed = f->transform()->Position();
  f->SetAdaptBound(true);
  f->SetAdaptOffset(3);
  f->SetScaleMaxY(7);
  World::Step(0.1f);
  EXPECT_EQ(f->transform()->Position(), placed);
  EXPECT_TRUE(f->AdaptBound());
  EXPECT_FLOAT_EQ(f->AdaptOffset(), 3);
  EXPECT_FLOAT_EQ(f->ScaleMaxY(), 7);
}

TEST_F(UIFollowTargetTest, WithoutTheLuaHostOnlyTheOffScreenPlacementHappens) {
  UIFollowTarget* f = MakeFollower();
  // Removed at once and not at the end of the frame, because the next line already relies on the
  // host being gone.
  Engine::Object::DestroyImmediate(host_->gameObject());
  ASSERT_FALSE(LuaManager::Enable());
  const Vector3 start = f->transform()->Position();
  World::Step(0.1f);
  EXPECT_EQ(f->transform()->Position(), start);
  // Viewport x of 2 is past the 1.3 limit. Placing the element when its point goes out does not
  // need the host, unlike the following in each frame.
  const Vector3 out = AtViewport(2, 0.5f);
  target_->SetPosition(out);
  World::Step(0.1f);
  EXPECT_FALSE(f->Enabled());
  ExpectNear(Vector2(f->transform()->Position()), Screen(out));
}

TEST_F(UIFollowTargetTest, WithoutAMainCameraTheTargetCountsAsInScreen) {
  UIFollowTarget* f = MakeFollower();
  Engine::Object::DestroyImmediate(cam_->gameObject());
  // With a camera this point would be far outside. Without one there is nothing to project with,
  // so the follower has to stay enabled.
  target_->SetPosition(Vector3(1e6f, 0, 0));
  World::Step(0.1f);
  EXPECT_TRUE(f->Enabled());
}

TEST_F(UIFollowTargetTest, AFollowerMadeInactiveStartsNoJudgesUntilItStarts) {
  UIFollowTarget* f = MakeFollower(false);
  // The target is active the whole time, so a running judge would have switched the plate on
  // within these frames.
  World::StepFrames(3, 0.1f);
  EXPECT_FALSE(f->JudgesRunning());
  EXPECT_FALSE(f->gameObject()->ActiveSelf());
  f->gameObject()->SetActive(true);
  World::Step(0.1f);
  EXPECT_TRUE(f->JudgesRunning());
}

TEST_F(UIFollowTargetTest, TheFrameworkVersionFollowsThroughItsCanvas) {
  GameObject* go = GameObject::CreateWithTransform<RectTransform>("Marker");
  auto* f = go->AddComponent<Velmora::UIFollowTarget>();
  EXPECT_EQ(f->GameCamera(), cam_);  // the main camera when none is set
  f->SetTarget(target_);
  World::Step(0.1f);
  // The canvas is what allows a placement here. Until it is set the marker stays at the origin,
  // although camera and target are both present.
  const Vector3 unplaced = go->transform()->Position();
  EXPECT_EQ(unplaced, Vector3(0));  // no canvas: not placed
  f->SetCanvas(GameObject::Find("UIRoot")->GetComponent<Engine::Canvas>());
  World::Step(0.1f);
  ExpectNear(Vector2(go->transform()->Position()), Screen(target_->Position()));
  // A missing argument is reported and gives the origin.
  Engine::Console::Clear();
  EXPECT_EQ(Velmora::UIFollowTarget::CalculateScreenPosition(Vector3(1), nullptr, f->Canvas(),
                                                             go->TransformAs<RectTransform>()),
            Vector3(0));
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "CalculateScreenPosition"), 1u);
}

}  // namespace
}  // namespace Game
