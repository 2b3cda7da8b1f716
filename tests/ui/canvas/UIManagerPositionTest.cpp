/*
 * Checks how UIManager turns scene positions and the pointer into canvas positions, and how it
 * stores the line colour. The fixture has two cameras: the scene camera projects an actor to a
 * screen point, and the UI camera carries that point onto the canvas when the canvas is not an
 * overlay. Expected values come from projecting with the cameras directly or from arithmetic on
 * round numbers. Failed lookups are covered too: they give zero, leave the rect alone or fall back
 * to the local point.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Input.h"
#include "ui/canvas/UIManager.h"

namespace Game {
namespace {

using Engine::Camera;
using Engine::Canvas;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::RenderMode;
using Engine::Vector2;
using Engine::Vector3;

// Compares each component by absolute difference, so the default 0.02 means pixels on an overlay
// canvas and world units elsewhere.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 2e-2f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class UIManagerPositionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Screen::SetResolution(1280, 720);
    Engine::Input::Reset();
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    sceneCam = camGo->AddComponent<Camera>();
    camGo->transform()->SetPosition(Vector3(3, 8, -20));
    camGo->transform()->SetEulerAngles(Vector3(15, -10, 0));
    GameObject* uiCamGo = GameObject::Create("UICamera");
    uiCam = uiCamGo->AddComponent<Camera>();
    // Far from the scene camera, so using the wrong camera for a step would give a clearly
    // different point.
    uiCamGo->transform()->SetPosition(Vector3(500, 0, -40));

    GameObject* rootGo = GameObject::CreateWithTransform<RectTransform>("UIRoot");
    canvas = rootGo->AddComponent<Canvas>();
    manager = rootGo->AddComponent<UIManager>();
    root = rootGo->TransformAs<RectTransform>();
    GameObject* hudGo = GameObject::CreateWithTransform<RectTransform>("Hud");
    hudGo->transform()->SetParent(root, false);
    hud = hudGo->TransformAs<RectTransform>();
  }

  Camera* sceneCam = nullptr;
  Camera* uiCam = nullptr;
  Canvas* canvas = nullptr;
  UIManager* manager = nullptr;
  RectTransform* root = nullptr;
  RectTransform* hud = nullptr;
};

TEST_F(UIManagerPositionTest, ScreenPositionFollowsEachRenderMode) {
  const Vector3 actor(1, 2, 5);
  const Vector3 screen = sceneCam->WorldToScreenPoint(actor);

  // Overlay: screen pixels are world units on the canvas plane at z = 0.
  ExpectNear(UIManager::CalculateScreenPosition(actor, sceneCam, canvas, hud),
             Vector3(screen.x, screen.y, 0));
  // The instance method finds the main camera itself and writes the result to the rect's position.
  manager->PosSceneToUI(hud, actor);
  ExpectNear(hud->Position(), Vector3(screen.x, screen.y, 0));

  // Screen space with a camera: the point on the canvas plane that the UI camera sees
  // at the same screen point.
  canvas->SetWorldCamera(uiCam);
  // The UI camera sits at z = -40 and looks along +z, so a plane distance of 25 puts the canvas at
  // z = -40 + 25 = -15.
  canvas->SetPlaneDistance(25);
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  const Vector3 onCameraCanvas = UIManager::CalculateScreenPosition(actor, sceneCam, canvas, hud);
  EXPECT_NEAR(onCameraCanvas.z, -15, 1e-3f);
  // Projecting the result back must give the scene camera's x and y; the third component is the
  // depth from the UI camera, equal to the plane distance.
  ExpectNear(uiCam->WorldToScreenPoint(onCameraCanvas), Vector3(screen.x, screen.y, 25));

  // World space: on the plane of the given rect, however it is turned.
  canvas->SetRenderMode(RenderMode::WorldSpace);
  root->SetPosition(Vector3(480, 10, 30));
  root->SetEulerAngles(Vector3(0, 30, 0));
  const Vector3 onWorldCanvas = UIManager::CalculateScreenPosition(actor, sceneCam, canvas, hud);
  // The rect inherits the 30 degree turn of its parent, so its forward axis is the normal of the
  // plane the point must lie on.
  const Vector3 normal = hud->Rotation() * Vector3(0, 0, 1);
  EXPECT_NEAR(glm::dot(onWorldCanvas - hud->Position(), normal), 0, 1e-2f);
  // Lying on the plane would fit countless points; seeing it at the actor's screen point singles
  // out one.
  const Vector3 back = uiCam->WorldToScreenPoint(onWorldCanvas);
  EXPECT_NEAR(back.x, screen.x, 2e-2f);
  EXPECT_NEAR(back.y, screen.y, 2e-2f);

  // A rect seen edge-on is missed: zero.
  root->SetEulerAngles(Vector3(0, 90, 0));
  // After the 90 degree turn the normal runs along x, and x = 500 is also the UI camera's x, so
  // the plane passes through the camera.
  root->SetPosition(Vector3(500, 0, 30));
  EXPECT_EQ(UIManager::CalculateScreenPosition(actor, sceneCam, canvas, hud), Vector3(0));
  // So is a call without a camera.
  EXPECT_EQ(UIManager::CalculateScreenPosition(actor, nullptr, canvas, hud), Vector3(0));
}

TEST_F(UIManagerPositionTest, PosSceneToUIDoesNothingWithoutMainCamera) {
  hud->SetPosition(Vector3(7, 7, 0));
  // This removes the one object tagged as main camera, so the rect must keep the position set
  // above.
  Engine::Object::DestroyImmediate(sceneCam->gameObject());
  manager->PosSceneToUI(hud, Vector3(1, 2, 3));
  ExpectNear(hud->Position(), Vector3(7, 7, 0));
}

TEST_F(UIManagerPositionTest, MinimapPointIsTheSceneHitOrElseTheLocalPointerPoint) {
  // A 200 × 100 minimap image centred on the screen of the overlay canvas.
  hud->SetSizeDelta(Vector2(200, 100));
  Engine::Input::SetMousePosition(Vector3(640 + 50, 360 - 10, 0));  // local (50, −10)

  // No minimap camera yet: the local point.
  Vector2 p = UIManager::CalculateLocalPointPositon(canvas, hud);
  EXPECT_NEAR(p.x, 50, 1e-3f);
  EXPECT_NEAR(p.y, -10, 1e-3f);

  GameObject* mapGo = GameObject::Create("MinimapCamera");
  mapGo->SetTag("MinimapCamera");
  Camera* mapCam = mapGo->AddComponent<Camera>();
  mapCam->SetOrthographic(true);
  mapCam->SetOrthographicSize(40);
  // Size 40 is half the visible height, so the view is 80 high and, with aspect 2, 160 wide.
  mapCam->SetAspect(2);
  mapGo->transform()->SetPosition(Vector3(100, 200, -500));

  GameObject* ground = GameObject::Create("Ground");
  auto* box = ground->AddComponent<Engine::BoxCollider>();
  // Wide enough to lie under every point of the map view, so only the layer decides whether the
  // ray hits.
  box->SetSize(Vector3(10000, 10000, 1));

  // The ground is not on "ColliderScene": nothing is hit.
  ASSERT_TRUE(Engine::LayerMask::SetLayerName(9, "ColliderScene"));
  p = UIManager::CalculateLocalPointPositon(canvas, hud);
  EXPECT_NEAR(p.x, 50, 1e-3f);
  EXPECT_NEAR(p.y, -10, 1e-3f);

  // On it: ratio (0.25, −0.1) → camera-local (2·40·2·0.25, 2·40·(−0.1)) = (40, −8).
  ground->SetLayer(9);
  // The pointer's (50, -10) over the 200 × 100 rect gives the ratio; adding the camera's (100,
  // 200) to (40, -8) gives (140, 192).
  p = UIManager::CalculateLocalPointPositon(canvas, hud);
  EXPECT_NEAR(p.x, 140, 1e-3f);
  EXPECT_NEAR(p.y, 192, 1e-3f);
  // Layer names are set outside the fixture, so the test clears its own entry.
  Engine::LayerMask::ResetLayerNames();
}

TEST_F(UIManagerPositionTest, LineColourIsAGlobalShaderColour) {
  Engine::Shader::ResetGlobals();
  UIManager::SetGQiCaiLineColor(Engine::Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_EQ(Engine::Shader::GetGlobalColor("_GQiCaiLineColor"), Engine::Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_EQ(UIManager::GQiCaiLineColor(), Engine::Color(0.2f, 0.4f, 0.6f, 1));
  auto m = Engine::Material::Create("UI/Line");
  // The material was never given this colour itself, so the value it returns comes from the
  // global.
  EXPECT_EQ(m->GetColor("_GQiCaiLineColor"), Engine::Color(0.2f, 0.4f, 0.6f, 1));
  Engine::Shader::ResetGlobals();
}

}  // namespace
}  // namespace Game
