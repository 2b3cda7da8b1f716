#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Input.h"
#include "engine/vcam/VirtualCamera.h"
#include "shell/world/SceneEditorMainRole.h"
#include "shell/world/TerrainCollider.h"

namespace Game {
namespace {

using Engine::Console;
using Engine::GameObject;
using Engine::LogType;
using Engine::Vector3;

constexpr int kColliderSceneLayer = 10;
constexpr float kGroundTop = 0.5f;
constexpr float kFrame = 0.05f;

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// A 20 x 20 navigation grid of 1-unit cells at the ground's top, with a wall along
// x = 10..11 from z = 0 to 16: walking from the left half to the right goes round its
// end. The ground box under it is the scene's terrain.
class SceneEditorMainRoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Input::Reset();
    Console::Clear();
    Engine::LayerMask::SetLayerName(kColliderSceneLayer, "ColliderScene");
    Engine::Screen::SetResolution(1280, 720);
    Engine::NavGrid grid({0, kGroundTop, 0}, 1.0f, 20, 20);
    grid.SetBlock(10, 0, 10, 15, false);
    Engine::NavMesh::SetGrid(grid);
    // The scene's virtual camera, and a disabled one after it that is not the scene's.
    vcam = GameObject::Create("VCam")->AddComponent<Engine::VirtualCamera>();
    vcam->SetFollowOffset({0, 6, -4});
    offCam = GameObject::Create("OffCam")->AddComponent<Engine::VirtualCamera>();
    offCam->SetEnabled(false);
  }
  void TearDown() override {
    Engine::Input::Reset();
    Engine::LayerMask::ResetLayerNames();
    Engine::World::Reset();
  }

  // The terrain object with its ground box, centred at (x, z).
  static GameObject* Terrain(float x = 10, float z = 10) {
    GameObject* go = GameObject::Create("Terrain");
    go->SetTag("TerrainCollider");
    auto* terrain = go->AddComponent<TerrainCollider>();
    terrain->edgeMinPos = {0, 0, 0};
    terrain->edgeMaxPos = {20, kGroundTop, 20};
    go->AddComponent<Engine::BoxCollider>()->SetSize({20, 1, 20});
    go->transform()->SetPosition({x, kGroundTop - 0.5f, z});
    return go;
  }
  static void StartPoint(const Vector3& position) {
    GameObject* go = GameObject::Create("Start");
    go->SetTag("EditorSceneStartPoint");
    go->transform()->SetPosition(position);
  }
  // A main camera 20 units above (x, z), looking straight down: the middle of the
  // screen points at (x, z).
  static GameObject* CameraAbove(float x, float z, float height = 20) {
    GameObject* go = GameObject::Create("Camera");
    go->SetTag("MainCamera");
    go->AddComponent<Engine::Camera>();
    go->transform()->SetPosition({x, height, z});
    go->transform()->SetEulerAngles({90, 0, 0});
    return go;
  }
  GameObject* Role(bool withAgent = true) {
    GameObject* role = GameObject::Create("Role");
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(role->transform(), false);
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddParameter("state", Engine::AnimatorControllerParameterType::Int);
    animator = body->AddComponent<Engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    if (withAgent) agent = role->AddComponent<Engine::NavMeshAgent>();
    role->AddComponent<SceneEditorMainRole>();
    return role;
  }
  static void PressMiddle(bool touch) {
    if (touch)
      Engine::Input::SetTouches({Engine::Touch{0, {640, 360}, {0, 0}, Engine::TouchPhase::Began, 1}});
    else
      Engine::Input::SetMouseButton(0, true);
    Engine::Input::SetMousePosition({640, 360, 0});
  }
  static void Release() {
    Engine::Input::SetTouches({});
    Engine::Input::SetMouseButton(0, false);
  }

  Engine::VirtualCamera* vcam = nullptr;
  Engine::VirtualCamera* offCam = nullptr;
  Engine::Animator* animator = nullptr;
  Engine::NavMeshAgent* agent = nullptr;
};

TEST_F(SceneEditorMainRoleTest, StartsAtTheStartPointOnTheGround) {
  enum class Ground { None, Under, Elsewhere };
  struct Case {
    const char* what;
    bool startPoint;
    Ground ground;
    Vector3 start;
    Vector3 expected;
    const char* error;
  };
  const Case cases[] = {
      // The start point floats 6.5 above the mesh: only the terrain's height brings it down.
      {"terrain height", true, Ground::Under, {3, 7, 4}, {3, kGroundTop, 4}, nullptr},
      {"no terrain", true, Ground::None, {3, 7, 4}, {0, 0, 0}, "off the navigation mesh"},
      {"no terrain, start near the mesh",
       true,
       Ground::None,
       {3, 1.5f, 4},
       {3, kGroundTop, 4},
       "no object tagged TerrainCollider"},
      // No ray hits the terrain there: 0 is unknown, the start point's own height stays.
      {"terrain elsewhere", true, Ground::Elsewhere, {3, 7, 4}, {0, 0, 0}, "off the navigation mesh"},
      {"no start point", false, Ground::Under, {}, {0, 0, 0}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.startPoint) StartPoint(c.start);
    if (c.ground == Ground::Under) Terrain();
    if (c.ground == Ground::Elsewhere) Terrain(60, 60);
    GameObject* role = Role();
    Engine::World::Step(kFrame);
    ExpectNear(role->transform()->Position(), c.expected);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(vcam->Follow(), role->transform());
    EXPECT_EQ(vcam->LookAt(), role->transform());
    EXPECT_EQ(offCam->Follow(), nullptr);
    ExpectNear(vcam->transform()->Position(), role->transform()->Position() + vcam->followOffset());
    if (c.error)
      EXPECT_EQ(Console::Count(LogType::Error, c.error), 1u);
    else
      EXPECT_EQ(Console::Count(LogType::Error), 0u);
  }
}

TEST_F(SceneEditorMainRoleTest, WalksRoundTheWallToWherePressedAndAnimatesOnTheWay) {
  for (const bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "touch" : "mouse");
    SetUp();
    Terrain();
    StartPoint({3, 1, 4});
    CameraAbove(15, 4);
    // In the way but not on the scene's collider layer.
    GameObject* roof = GameObject::Create("Roof");
    roof->AddComponent<Engine::BoxCollider>()->SetSize({50, 1, 50});
    roof->transform()->SetPosition({10, 10, 10});
    GameObject* role = Role();
    Engine::World::Step(kFrame);
    EXPECT_EQ(animator->GetInteger("state"), 0);

    PressMiddle(touch);
    Engine::World::Step(kFrame);
    ASSERT_TRUE(agent->hasPath());
    ExpectNear(agent->destination(), {15, kGroundTop, 4});
    EXPECT_GT(agent->path().corners().size(), 2u);  // not straight through the wall
    Release();
    // The animator follows the path from the next frame on.
    Engine::World::Step(kFrame);
    EXPECT_EQ(animator->GetInteger("state"), 1);

    const Engine::NavGrid& grid = Engine::NavMesh::Grid();
    for (int frame = 0; frame < 1000 && agent->hasPath(); ++frame) {
      Engine::World::Step(kFrame);
      const Vector3 at = role->transform()->Position();
      int col, row;
      grid.CellOf(at.x, at.z, col, row);
      ASSERT_FALSE(col == 10 && row <= 15) << "walked through the wall at " << Engine::ToString(at);
    }
    ExpectNear(role->transform()->Position(), {15, kGroundTop, 4});
    Engine::World::Step(kFrame);
    EXPECT_EQ(animator->GetInteger("state"), 0);
  }
}

TEST_F(SceneEditorMainRoleTest, PressesThatSendNowhere) {
  Terrain();
  StartPoint({3, 1, 4});
  GameObject* camera = CameraAbove(5, 4);
  Role();
  Engine::World::Step(kFrame);

  // Held down is one press: the role is not sent again while it stays down.
  PressMiddle(false);
  Engine::World::Step(kFrame);
  ASSERT_TRUE(agent->hasPath());
  agent->ResetPath();
  Engine::World::Step(kFrame);
  EXPECT_FALSE(agent->hasPath());

  // Past the pick distance.
  Release();
  Engine::World::Step(kFrame);
  camera->transform()->SetPosition({5, 250, 4});
  PressMiddle(false);
  Engine::World::Step(kFrame);
  EXPECT_FALSE(agent->hasPath());

  // A touch that did not begin this frame.
  Release();
  camera->transform()->SetPosition({5, 20, 4});
  Engine::Input::SetTouches({Engine::Touch{0, {640, 360}, {0, 0}, Engine::TouchPhase::Stationary, 1}});
  Engine::World::Step(kFrame);
  EXPECT_FALSE(agent->hasPath());

  // No camera to pick with.
  Release();
  Engine::Object::DestroyImmediate(camera);
  PressMiddle(true);
  Engine::World::Step(kFrame);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(Console::Count(LogType::Error, "SceneEditorMainRole: no main camera"), 1u);
}

TEST_F(SceneEditorMainRoleTest, WithoutAnAgentOrAVirtualCameraNothingMoves) {
  Engine::Object::DestroyImmediate(vcam->gameObject());
  Terrain();
  StartPoint({3, 1, 4});
  CameraAbove(5, 4);
  GameObject* role = Role(false);
  PressMiddle(false);
  Engine::World::Step(kFrame);
  Engine::World::Step(kFrame);
  ExpectNear(role->transform()->Position(), {0, 0, 0});
  EXPECT_EQ(animator->GetInteger("state"), 0);
  EXPECT_EQ(offCam->Follow(), nullptr);
  EXPECT_EQ(Console::Count(LogType::Error, "SceneEditorMainRole: 'Role' has no NavMeshAgent"), 1u);
}

}  // namespace
}  // namespace Game
