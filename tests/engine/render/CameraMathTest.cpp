#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

namespace Engine {
namespace {

// A turned, moved camera: viewport points go to the world and back, the frustum
// corners at a distance are the viewport's corners at that depth, and the device
// takes the projection as the engine builds it.
TEST(CameraMathTest, ViewportPointsFrustumCornersAndTheDeviceProjectionAgree) {
  World::Reset();
  Screen::SetResolution(1280, 720);
  for (const bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    cam->SetOrthographic(ortho);
    cam->SetOrthographicSize(4.0f);
    cam->SetFieldOfView(50.0f);
    cam->transform()->SetPosition({3, -2, 7});
    cam->transform()->SetEulerAngles({20, 135, 0});

    for (const Vector3& vp :
         {Vector3(0.5f, 0.5f, 2.0f), Vector3(0.1f, 0.9f, 9.0f), Vector3(1.0f, 0.0f, 30.0f)}) {
      const Vector3 back = cam->WorldToViewportPoint(cam->ViewportToWorldPoint(vp));
      EXPECT_NEAR(back.x, vp.x, 1e-3f);
      EXPECT_NEAR(back.y, vp.y, 1e-3f);
      EXPECT_NEAR(back.z, vp.z, 1e-3f);
    }

    const auto corners = cam->CalculateFrustumCorners(Rect(0, 0, 1, 1), 6.0f);
    const Vector3 expected[4] = {{0, 0, 6}, {0, 1, 6}, {1, 1, 6}, {1, 0, 6}};
    for (int i = 0; i < 4; ++i) {
      const Vector3 world = cam->ViewportToWorldPoint(expected[i]);
      const Vector3 local = cam->transform()->InverseTransformPoint(world);
      EXPECT_NEAR(local.x, corners[i].x, 1e-3f) << "corner " << i;
      EXPECT_NEAR(local.y, corners[i].y, 1e-3f) << "corner " << i;
      EXPECT_NEAR(local.z, corners[i].z, 1e-3f) << "corner " << i;
    }

    const glm::mat4 proj = cam->ProjectionMatrix();
    EXPECT_EQ(GL::GetGPUProjectionMatrix(proj, true), proj);
    EXPECT_EQ(GL::GetGPUProjectionMatrix(proj, false), proj);
  }
}

}  // namespace
}  // namespace Engine
