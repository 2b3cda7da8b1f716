/*
 * Checks the camera's conversions between world, screen and ray against positions worked out by
 * hand, and how a material's values relate to the shader globals. The fixture builds a fresh world
 * with one camera tagged MainCamera on a 1280x720 screen, so the pixel figures in the tests rest
 * on that size. The material test stands outside the fixture and resets the globals itself, since
 * they are shared by the whole process.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace Engine {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Screen::SetResolution(1280, 720);
    GameObject* go = GameObject::Create("Cam");
    go->SetTag("MainCamera");
    cam = go->AddComponent<Camera>();
  }
  Camera* cam = nullptr;
};

TEST_F(CameraTest, PerspectiveProjectionMatchesTheFrustum) {
  // A camera at (1, 2, -10) looking along +Z with a 60° vertical field of view: a point
  // d units ahead at the top edge of the view is d·tan(30°) above the axis.
  cam->transform()->SetPosition(Vector3(1, 2, -10));
  // With d = 10, halfH is 10·tan(30°) ≈ 5.77 and halfW is 5.77·1280/720 ≈ 10.26, so the view's
  // corners in the plane z = 0 are (1 ± 10.26, 2 ± 5.77).
  const float d = 10.0f;
  const float halfH = d * std::tan(glm::radians(30.0f));
  const float halfW = halfH * 1280.0f / 720.0f;
  ExpectNear(cam->WorldToScreenPoint(Vector3(1, 2, 0)), Vector3(640, 360, d));
  ExpectNear(cam->WorldToScreenPoint(Vector3(1 + halfW, 2 + halfH, 0)), Vector3(1280, 720, d));
  ExpectNear(cam->WorldToScreenPoint(Vector3(1 - halfW, 2 - halfH, 0)), Vector3(0, 0, d));
  // Round trip from the screen, at several depths.
  for (const Vector3& s : {Vector3(100, 50, 3), Vector3(1000, 700, 40), Vector3(640, 360, 0.5f)})
    ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s)), s);
}

TEST_F(CameraTest, OrthographicSizeAndAspectSetTheView) {
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(5);
  cam->SetAspect(2.0f);
  cam->transform()->SetEulerAngles(Vector3(0, 90, 0));  // forward is now +X, right is -Z
  // The top-right corner of the view is 5 up and 10 to the right, at any depth.
  ExpectNear(cam->WorldToScreenPoint(Vector3(7, 5, -10)), Vector3(1280, 720, 7));
  // Half the width is size times aspect, 5·2 = 10. Pixel (0, 0) is the bottom left: 5 down and 10
  // to the left, and left is +Z after the turn, which gives (3, -5, 10) at depth 3.
  ExpectNear(cam->ScreenToWorldPoint(Vector3(0, 0, 3)), Vector3(3, -5, 10));
  const Ray r = cam->ScreenPointToRay(Vector3(0, 0, 0));
  ExpectNear(r.direction, Vector3(1, 0, 0));
  cam->ResetAspect();
  EXPECT_FLOAT_EQ(cam->Aspect(), 1280.0f / 720.0f);
}

TEST_F(CameraTest, PerspectiveRayStartsOnTheNearPlaneAndPassesThroughThePoint) {
  cam->transform()->SetPosition(Vector3(0, 0, -5));
  const Vector3 target(2, 1, 3);
  const Vector3 s = cam->WorldToScreenPoint(target);
  const Ray r = cam->ScreenPointToRay(s);
  EXPECT_NEAR(glm::dot(r.origin - cam->transform()->Position(), cam->transform()->Forward()),
              cam->NearClipPlane(), 1e-3f);
  // GetPoint is given the distance from the origin to the target, so it lands on the target only
  // if the ray's direction has unit length.
  ExpectNear(r.GetPoint(glm::length(target - r.origin)), target, 1e-2f);
}

TEST_F(CameraTest, MainIsTheEnabledTaggedCameraAndViewportRectsOffsetTheScreen) {
  EXPECT_EQ(Camera::Main(), cam);
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  cam->SetEnabled(true);
  // The rect covers pixels 640 to 1280 across, so a point straight ahead lands at x = 960 instead
  // of 640.
  cam->SetViewportRect(Rect(0.5f, 0, 0.5f, 1));
  cam->SetOrthographic(true);
  // The view's centre is the centre of the right half of the screen.
  ExpectNear(cam->WorldToScreenPoint(Vector3(0, 0, 1)), Vector3(960, 360, 1));
}

TEST(MaterialTest, ValuesFallBackToGlobalsAndCopiesAreIndependent) {
  Shader::ResetGlobals();
  auto m = Material::Create("UI/Default");
  EXPECT_EQ(m->GetShader(), Shader::Find("UI/Default"));
  // Neither the material nor the globals hold the colour yet, so the read gives all zeros. The
  // global shows through next, and the material's own value then hides it.
  EXPECT_EQ(m->GetColor("_LineColor"), Color(0, 0, 0, 0));
  Shader::SetGlobalColor("_LineColor", Color(1, 0.5f, 0, 1));
  EXPECT_EQ(m->GetColor("_LineColor"), Color(1, 0.5f, 0, 1));
  m->SetColor("_LineColor", Color::Blue());
  EXPECT_EQ(m->GetColor("_LineColor"), Color::Blue());
  EXPECT_TRUE(m->HasProperty("_LineColor"));
  m->SetFloat("_Stencil", 3);
  m->EnableKeyword("UI_CLIP_RECT");
  auto copy = Material::CreateCopy(*m);
  // Written on the copy after it was made: the source must still read 3, while the keyword enabled
  // earlier came along.
  copy->SetFloat("_Stencil", 4);
  EXPECT_EQ(m->GetFloat("_Stencil"), 3);
  EXPECT_EQ(copy->GetFloat("_Stencil"), 4);
  EXPECT_TRUE(copy->IsKeywordEnabled("UI_CLIP_RECT"));
  EXPECT_NE(copy->GetInstanceID(), m->GetInstanceID());
  EXPECT_EQ(Shader::PropertyToID("_Stencil"), Shader::PropertyToID("_Stencil"));
  EXPECT_EQ(Shader::IdToName(Shader::PropertyToID("_Stencil")), "_Stencil");
  Shader::ResetGlobals();
}

}  // namespace
}  // namespace Engine
