#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Input.h"
#include "shell/world/SceneEditorMainRole.h"

namespace Game {
namespace {

using Engine::GameObject;

constexpr int kColliderSceneLayer = 10;

class SceneEditorMainRoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Input::Reset();
    Engine::LayerMask::SetLayerName(kColliderSceneLayer, "ColliderScene");
    auto& s = SceneEditorMainRole::GetServices();
    s.warp = [this](GameObject&, const glm::vec3& p) { warps.push_back(p); };
    s.setDestination = [this](GameObject&, const glm::vec3& p) { destinations.push_back(p); };
    s.hasPath = [this](const GameObject&) { return hasPath; };
    s.followWithCamera = [this](Engine::Transform& t) { followed = &t; };
    s.terrainHeight = [this](GameObject&, float, float) { return terrainHeight; };
  }
  void TearDown() override {
    Engine::Input::Reset();
    Engine::LayerMask::ResetLayerNames();
    Engine::World::Reset();
  }

  GameObject* Role() {
    GameObject* role = GameObject::Create("Role");
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(role->transform(), false);
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddParameter("state", Engine::AnimatorControllerParameterType::Int);
    animator = body->AddComponent<Engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    role->AddComponent<SceneEditorMainRole>();
    return role;
  }
  static void Tagged(const char* tag, const glm::vec3& position) {
    GameObject* go = GameObject::Create(tag);
    go->SetTag(tag);
    go->transform()->SetPosition(position);
  }

  std::vector<glm::vec3> warps;
  std::vector<glm::vec3> destinations;
  bool hasPath = false;
  Engine::Transform* followed = nullptr;
  float terrainHeight = 0;
  Engine::Animator* animator = nullptr;
};

TEST_F(SceneEditorMainRoleTest, StartsAtTheStartPointOnTheGround) {
  struct Case {
    bool startPoint, terrain;
    float height;
    std::vector<glm::vec3> warps;
  };
  const Case cases[] = {
      {true, true, 2.5f, {{3, 2.5f, 4}}},
      {true, true, 0.0f, {{3, 7, 4}}},  // 0: the terrain does not know
      {true, false, 2.5f, {{3, 7, 4}}},
      {false, true, 2.5f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.startPoint << c.terrain << c.height);
    Engine::World::Reset();
    SetUp();
    warps.clear();
    followed = nullptr;
    if (c.startPoint) Tagged("EditorSceneStartPoint", {3, 7, 4});
    if (c.terrain) Tagged("TerrainCollider", {0, 0, 0});
    terrainHeight = c.height;
    GameObject* role = Role();
    Engine::World::Step(0.02f);
    EXPECT_EQ(warps, c.warps);
    EXPECT_EQ(followed, role->transform());
  }
}

TEST_F(SceneEditorMainRoleTest, WalksWherePressedAndAnimatesWhileItHasAPath) {
  Engine::Screen::SetResolution(1280, 720);
  GameObject* cameraObject = GameObject::Create("Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<Engine::Camera>();
  cameraObject->transform()->SetPosition({5, 20, 5});
  cameraObject->transform()->SetEulerAngles({90, 0, 0});  // looking straight down
  GameObject* floor = GameObject::Create("Floor");
  floor->SetLayer(kColliderSceneLayer);
  floor->AddComponent<Engine::BoxCollider>()->SetSize({50, 2, 50});
  floor->transform()->SetPosition({5, -1, 5});
  // In the way but not on the scene's collider layer.
  GameObject* roof = GameObject::Create("Roof");
  roof->AddComponent<Engine::BoxCollider>()->SetSize({50, 2, 50});
  roof->transform()->SetPosition({5, 10, 5});

  Role();
  Engine::Input::SetMousePosition({640, 360, 0});
  Engine::World::Step(0.02f);
  EXPECT_TRUE(destinations.empty());
  EXPECT_EQ(animator->GetInteger("state"), 0);

  Engine::Input::SetMouseButton(0, true);
  hasPath = true;
  Engine::World::Step(0.02f);
  ASSERT_EQ(destinations.size(), 1u);
  EXPECT_NEAR(destinations[0].x, 5, 1e-3);
  EXPECT_NEAR(destinations[0].y, 0, 1e-3);
  EXPECT_NEAR(destinations[0].z, 5, 1e-3);
  EXPECT_EQ(animator->GetInteger("state"), 1);

  // Holding the button is one press; the next press sends the role again.
  Engine::World::Step(0.02f);
  EXPECT_EQ(destinations.size(), 1u);
  Engine::Input::SetMouseButton(0, false);
  hasPath = false;
  Engine::World::Step(0.02f);
  EXPECT_EQ(animator->GetInteger("state"), 0);
  Engine::Input::SetMouseButton(0, true);
  Engine::World::Step(0.02f);
  EXPECT_EQ(destinations.size(), 2u);

  // Past the pick distance: nothing.
  Engine::Input::SetMouseButton(0, false);
  Engine::World::Step(0.02f);
  cameraObject->transform()->SetPosition({5, 250, 5});
  Engine::Input::SetMouseButton(0, true);
  Engine::World::Step(0.02f);
  EXPECT_EQ(destinations.size(), 2u);
}

TEST_F(SceneEditorMainRoleTest, WithoutServicesOrCameraNothingHappens) {
  SceneEditorMainRole::ResetServices();
  Tagged("EditorSceneStartPoint", {3, 7, 4});
  Tagged("TerrainCollider", {0, 0, 0});
  Role();
  Engine::Input::SetMouseButton(0, true);
  Engine::World::Step(0.02f);
  Engine::World::Step(0.02f);
  EXPECT_TRUE(warps.empty());
  EXPECT_TRUE(destinations.empty());
  EXPECT_EQ(animator->GetInteger("state"), 0);
}

}  // namespace
}  // namespace Game
