/*
 * Checks how a pointer position becomes a point in the world, using a camera, a ground plane and a
 * navigation grid whose hit points can be worked out by hand. A test sets the pointer, calls
 * SceneTouchHelper, then compares the point and object it hands back. The layer mask picks the
 * path: a mask with the ground in it gives a physics hit, while mask 0 samples the ray near the
 * character's height and takes the closest mesh edge. SceneTouchHelper, Input and the layer names
 * hold static state, so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/eventsystem/EventSystem.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "framework/pools/GameObjectPool.h"
#include "shell/world/SceneTouchHelper.h"

using Engine::GameObject;
using Engine::Input;
using Engine::Vector3;
using Game::SceneTouchHelper;

namespace {

constexpr int kGroundLayer = 8;

class SceneTouchHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    Input::Reset();
    SceneTouchHelper::Reset();
    Engine::LayerMask::ResetLayerNames();
    Engine::LayerMask::SetLayerName(kGroundLayer, "Ground");
    Engine::Screen::SetResolution(1280, 720);
    // Ten up and ten back, looking down at 45 degrees onto the origin.
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->transform()->SetPosition({0, 10, -10});
    camObject->transform()->SetEulerAngles({45, 0, 0});
    cam = camObject->AddComponent<Engine::Camera>();
    ground = GameObject::Create("ground");
    ground->SetLayer(kGroundLayer);
    ground->transform()->SetLocalScale({10, 1, 10});  // 100 x 100
    ground->AddComponent<Engine::PlaneCollider>();
    // The grid starts at -20 and has 40 cells of size 1, so the mesh ends at +20 while the plane
    // runs on to 50. A ray can therefore hit ground that lies off the mesh.
    Engine::NavMesh::SetGrid(Engine::NavGrid({-20, 0, -20}, 1, 40, 40));
  }
  void TearDown() override {
    Input::Reset();
    SceneTouchHelper::Reset();
    Engine::LayerMask::ResetLayerNames();
  }
  static void Pointer(float x, float y) { Input::SetMousePosition({x, y, 0}); }
  GameObject* Role(const Vector3& at) {
    GameObject* role = GameObject::Create("role");
    role->SetTag("MainRole");
    role->transform()->SetPosition(at);
    return role;
  }
  static void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
  }

  Engine::Camera* cam = nullptr;
  GameObject* ground = nullptr;
  // Starts at a value that no test expects back, so a result of zero proves that the call wrote
  // it.
  Vector3 pos{9, 9, 9};
  GameObject* obj = nullptr;
};

}  // namespace

TEST_F(SceneTouchHelperTest, TapOnTheGroundGivesThePointAndTheObject) {
  SceneTouchHelper::AddLayer({kGroundLayer, 12});  // 12 has no name: adds nothing
  EXPECT_EQ(SceneTouchHelper::castLayerMask, 1 << kGroundLayer);
  Pointer(640, 360);
  ASSERT_TRUE(SceneTouchHelper::Raycast(pos, obj));
  ExpectNear(pos, {0, 0, 0});
  EXPECT_EQ(obj, ground);

  // Past the navigation mesh the point is moved onto it.
  const Vector3 screen = cam->WorldToScreenPoint({30, 0, 5});
  Pointer(screen.x, screen.y);
  ASSERT_TRUE(SceneTouchHelper::Raycast(pos, obj));
  ExpectNear(pos, {20, 0, 5});

  // With an explicit mask that leaves the ground out, nothing is hit.
  Pointer(640, 360);
  // A miss still writes both outputs: obj becomes null and pos zero, so nothing of the hit above
  // survives.
  EXPECT_FALSE(SceneTouchHelper::Raycast(1 << 3, pos, obj));
  EXPECT_EQ(obj, nullptr);
  ExpectNear(pos, {0, 0, 0});
}

TEST_F(SceneTouchHelperTest, ClearLayerKeepsTheMaskUntilTheNextRebuild) {
  SceneTouchHelper::AddLayer({kGroundLayer});
  // Empties the layer list alone. castLayerMask still holds 1 << 8, so the next ray hits;
  // resetLayerMask then rebuilds it from the empty list and brings it to 0.
  SceneTouchHelper::ClearLayer();
  EXPECT_TRUE(SceneTouchHelper::castLayers.empty());
  Pointer(640, 360);
  EXPECT_TRUE(SceneTouchHelper::Raycast(pos, obj));
  SceneTouchHelper::resetLayerMask();
  EXPECT_EQ(SceneTouchHelper::castLayerMask, 0);
  SceneTouchHelper::AddLayer({kGroundLayer});
  SceneTouchHelper::RemoveLayer({kGroundLayer});
  EXPECT_EQ(SceneTouchHelper::castLayerMask, 0);
}

TEST_F(SceneTouchHelperTest, MaskZeroFallsBackToTheCharactersGroundThroughTheNavMesh) {
  Role({2, 0, 3});
  Pointer(640, 360);
  EXPECT_FALSE(SceneTouchHelper::Raycast(pos, obj));  // no layer added: mask 0
  EXPECT_EQ(obj, nullptr);
  // The first sample within 0.5 of the character's height: 14 units along the ray
  // (13 is still 0.6 above), taken at the character's height.
  Vector3 expected = cam->ScreenPointToRay({640, 360, 0}).GetPoint(14);
  ASSERT_LT(std::abs(expected.y), 0.5f);
  ASSERT_GT(cam->ScreenPointToRay({640, 360, 0}).GetPoint(13).y, 0.5f);
  expected.y = 0;
  ExpectNear(SceneTouchHelper::targetPos, expected);
  // ... then the closest edge of the mesh to that point (just past z = 0: the far side).
  ASSERT_GT(expected.z, 0);
  ExpectNear(pos, {0, 0, 20});

  Engine::NavMesh::Clear();  // no mesh: no edge and no early stop
  EXPECT_FALSE(SceneTouchHelper::Raycast(pos, obj));
  ExpectNear(pos, {0, 0, 0});
}

TEST_F(SceneTouchHelperTest, TapAboveTheHorizonKeepsThePreviousPointAtTheCharactersHeight) {
  Role({2, 1.5f, 3});
  cam->transform()->SetEulerAngles({10, 0, 0});
  // The height differs from the character's, so the check can tell what is kept from what is
  // replaced: x = 4 and z = 6 stay, y goes from 7 to 1.5.
  SceneTouchHelper::targetPos = {4, 7, 6};
  Pointer(640, 719);  // the top of the screen looks above the horizon
  EXPECT_FALSE(SceneTouchHelper::Raycast(pos, obj));
  ExpectNear(SceneTouchHelper::targetPos, {4, 1.5f, 6});
}

TEST_F(SceneTouchHelperTest, WithoutCharacterOrCameraNothingIsFound) {
  Pointer(640, 360);
  EXPECT_FALSE(SceneTouchHelper::Raycast(pos, obj));
  ExpectNear(pos, {0, 0, 0});

  SceneTouchHelper::AddLayer({kGroundLayer});
  // Takes the camera component with it, so cam must not be used in the rest of the test. The two
  // casts below log the missing camera once each, which makes the count 2.
  Engine::Object::DestroyImmediate(cam->gameObject());
  pos = {9, 9, 9};
  EXPECT_FALSE(SceneTouchHelper::Raycast(pos, obj));
  ExpectNear(pos, {0, 0, 0});
  EXPECT_FALSE(SceneTouchHelper::RaycastPos({1, 0, 1}, pos, obj));
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "SceneTouchHelper: no camera to cast rays from"),
            2u);

  // A camera set by hand is used; a new main camera is found again when it goes.
  GameObject* other = GameObject::Create("other");
  other->transform()->SetPosition({0, 10, -10});
  other->transform()->SetEulerAngles({45, 0, 0});
  // The object has no MainCamera tag, so the hit shows that the camera given here is the one used.
  SceneTouchHelper::SetRayCamera(other->AddComponent<Engine::Camera>());
  EXPECT_TRUE(SceneTouchHelper::Raycast(pos, obj));
}

TEST_F(SceneTouchHelperTest, RaycastPosCastsThroughTheScreenPointOfAWorldPosition) {
  SceneTouchHelper::AddLayer({kGroundLayer});
  ASSERT_TRUE(SceneTouchHelper::RaycastPos({3, 0, 4}, pos, obj));
  ExpectNear(pos, {3, 0, 4});
  EXPECT_EQ(obj, ground);
  SceneTouchHelper::targetPos = {-2, 0, 1};
  ASSERT_TRUE(SceneTouchHelper::RaycastPos(pos, obj));
  ExpectNear(pos, {-2, 0, 1});
  SceneTouchHelper::RayDistance = 5;  // too short to reach the ground
  EXPECT_FALSE(SceneTouchHelper::RaycastPos({3, 0, 4}, pos, obj));

  // From (1, 0, 15) the side at z = 20 is 5 away and the one at x = 20 is 19 away, so the first
  // wins. The result is left in hit3.
  EXPECT_TRUE(SceneTouchHelper::FindClosestEdge({1, 0, 15}));
  ExpectNear(SceneTouchHelper::hit3.position, {1, 0, 20});
  Engine::NavMesh::Clear();
  EXPECT_FALSE(SceneTouchHelper::FindClosestEdge());
}

TEST_F(SceneTouchHelperTest, MarkerIsResidentAndGoesAfterTwentySeconds) {
  GameObject::Create("Resident")->AddComponent<Game::ResidentObjectManager>();
  SceneTouchHelper::NewObj({1, 2, 3}, "marker");
  GameObject* marker = GameObject::Find("marker");
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->transform()->Position(), Vector3(1, 2, 3));
  EXPECT_EQ(marker->transform()->Parent(), Game::ResidentObjectManager::Singleton()->transform());
  Engine::Ref<GameObject> ref(marker);
  // Half-second steps stop at 19.5 s with the marker alive; two more reach 20.5 s, past its limit.
  Engine::World::StepSeconds(19.5f, 0.5f);
  EXPECT_TRUE(ref.Get());
  Engine::World::StepSeconds(1.0f, 0.5f);
  EXPECT_FALSE(ref.Get());
}

TEST_F(SceneTouchHelperTest, TouchStatesComeFromThePrimaryButtonOrTheFirstTouch) {
  Engine::World::Step(0.016f);
  EXPECT_FALSE(SceneTouchHelper::IsTouching());
  Input::SetMouseButton(0, true);
  // A button press counts as new for one frame, so a step has to separate the changes. The touches
  // further down are read straight after SetTouches, with no step.
  Engine::World::Step(0.016f);
  EXPECT_TRUE(SceneTouchHelper::IsTouching());
  Engine::World::Step(0.016f);
  EXPECT_FALSE(SceneTouchHelper::IsTouching());  // held, not new
  Input::SetMouseButton(0, false);
  Engine::World::Step(0.016f);
  EXPECT_TRUE(SceneTouchHelper::IsTouchUp());

  Input::SetTouches({{1, {10, 10}, {0, 0}, Engine::TouchPhase::Began, 1}});
  EXPECT_TRUE(SceneTouchHelper::IsTouching());
  Input::SetTouches({{1, {10, 10}, {0, 0}, Engine::TouchPhase::Ended, 1}});
  EXPECT_TRUE(SceneTouchHelper::IsTouchUp());
  EXPECT_FALSE(SceneTouchHelper::IsTouching());
}

TEST_F(SceneTouchHelperTest, TouchOnUIAsksTheEventSystemAboutTheFirstFinger) {
  GameObject* canvas = GameObject::CreateWithTransform<Engine::RectTransform>("Canvas");
  canvas->AddComponent<Engine::Canvas>();
  canvas->AddComponent<Engine::GraphicRaycaster>();
  GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
  GameObject* panel = GameObject::CreateWithTransform<Engine::RectTransform>("panel");
  panel->transform()->SetParent(canvas->transform(), false);
  panel->AddComponent<Engine::Graphic>();
  panel->TransformAs<Engine::RectTransform>()->SetSizeDelta({100, 100});
  panel->TransformAs<Engine::RectTransform>()->SetPosition({100, 100, 0});
  // Lets the new canvas, raycaster and event system run a frame before they are queried.
  Engine::World::Step(0.016f);

  Pointer(100, 100);
  EXPECT_FALSE(SceneTouchHelper::IsTouchOnUI());  // the mouse alone is no touch
  Input::SetTouches({{4, {110, 90}, {0, 0}, Engine::TouchPhase::Began, 1}});
  EXPECT_TRUE(SceneTouchHelper::IsTouchOnUI());
  // The second finger is on the panel at (100, 100), but the first is at (600, 600), outside it,
  // and the answer follows the first.
  Input::SetTouches({{4, {600, 600}, {0, 0}, Engine::TouchPhase::Began, 1},
                     {5, {100, 100}, {0, 0}, Engine::TouchPhase::Began, 1}});
  EXPECT_FALSE(SceneTouchHelper::IsTouchOnUI());
}
