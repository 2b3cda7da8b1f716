// Model display in a UI panel: what a display sets on the camera, the image and the
// object, the kept render texture, the lighting handed to the camera, turning by drag,
// and displays that lack what they need.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "render/effects/CameraEnvLighting.h"
#include "ui/effects/UI3DDisplay.h"

namespace Velmora {
namespace {

using Engine::GameObject;

// Shows a model through a camera into a panel's image and checks what UI3DDisplay changes on each
// of them. The fixture puts the image and the display on one panel, gives the model a child part,
// and leaves the camera disabled on an inactive object, so a test can see Display switch it on.
// Yaw reads the model's turn about its up axis. Display has to run before dragging has any effect.
class UI3DDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    panel = GameObject::CreateWithTransform<Engine::RectTransform>("Panel");
    image = panel->AddComponent<Engine::RawImage>();
    display = panel->AddComponent<UI3DDisplay>();
    model = GameObject::Create("Model");
    GameObject* part = GameObject::Create("Part");
    part->transform()->SetParent(model->transform());
    GameObject* camObject = GameObject::Create("Cam");
    camera = camObject->AddComponent<Engine::Camera>();
    camera->SetEnabled(false);
    camObject->SetActive(false);
  }
  void TearDown() override { Engine::World::Reset(); }
  float Yaw() const { return model->transform()->LocalEulerAngles().y; }

  GameObject* panel = nullptr;
  Engine::RawImage* image = nullptr;
  UI3DDisplay* display = nullptr;
  GameObject* model = nullptr;
  Engine::Camera* camera = nullptr;
};

TEST_F(UI3DDisplayTest, DisplayRendersTheObjectAloneIntoTheShownTexture) {
  EXPECT_FALSE(image->Enabled());  // hidden until the first display
  struct Case {
    int layer;
    int mask;
  };
  // The layer is taken modulo 32 and the mask is a single bit: 37 & 31 = 5 and 1 << 5 = 32, the
  // same as for layer 5, while layer 0 gives 1 << 0 = 1.
  for (const Case c : {Case{5, 32}, Case{37, 32}, Case{0, 1}}) {
    SCOPED_TRACE(c.layer);
    display->displayLayer = c.layer;
    display->ambientIntensity = 0.6f;
    display->fog = true;
    display->Display(model, camera);
    EXPECT_EQ(camera->CullingMask(), c.mask);
    EXPECT_EQ(model->Layer(), c.layer & 31);
    // The child part has to move to the layer as well, or the camera's one-layer mask would leave
    // it out of the picture.
    EXPECT_EQ(model->transform()->Children()[0]->gameObject()->Layer(), c.layer & 31);
  }
  // Read after three displays on the same component; camera and image must both refer to this one
  // texture, or the panel would show something other than what the camera renders.
  Engine::RenderTexture* rt = display->displayTexture;
  ASSERT_TRUE(rt);
  EXPECT_EQ(rt->width(), 512);
  EXPECT_EQ(rt->depth(), 16);
  EXPECT_EQ(camera->targetTexture(), rt);
  EXPECT_EQ(image->GetRenderTexture(), rt);
  EXPECT_TRUE(image->Enabled());
  EXPECT_TRUE(camera->Enabled());
  EXPECT_TRUE(camera->gameObject()->ActiveSelf());
  // Both the model and the camera are moved under the panel, so they follow it in the hierarchy.
  EXPECT_EQ(model->transform()->Parent(), panel->transform());
  EXPECT_EQ(camera->transform()->Parent(), panel->transform());
  auto* lighting = camera->GetComponent<CameraEnvLighting>();
  ASSERT_TRUE(lighting);
  EXPECT_FLOAT_EQ(lighting->AmbientIntensity(), 0.6f);
  EXPECT_TRUE(lighting->Fog());
  // Three displays with the same camera leave one lighting component, so Display looks for an
  // existing one before adding.
  EXPECT_EQ(camera->gameObject()->GetComponents<CameraEnvLighting>().size(), 1u);  // reused
}

TEST_F(UI3DDisplayTest, TheFirstTextureIsKeptAndReleasedWithTheComponent) {
  // The count of temporaries is shared by the whole process, so the test compares against a
  // starting value and not against zero.
  const int before = Engine::RenderTexture::TemporariesInUse();
  display->resolutionX = 256;
  display->Display(model, camera);
  Engine::RenderTexture* first = display->displayTexture;
  // A resolution set after the first display has no effect: the texture made at 256 is kept,
  // though the shown object changes to other.
  display->resolutionX = 1024;
  GameObject* other = GameObject::Create("Other");
  display->Display(other, camera);
  EXPECT_EQ(display->displayTexture, first);
  EXPECT_EQ(first->width(), 256);
  EXPECT_EQ(display->displayedObject.Get(), other);
  EXPECT_EQ(Engine::RenderTexture::TemporariesInUse(), before + 1);
  // Destroying the panel takes the display with it, which has to hand its temporary texture back.
  Engine::Object::DestroyImmediate(panel);
  EXPECT_EQ(Engine::RenderTexture::TemporariesInUse(), before);
}

TEST_F(UI3DDisplayTest, DraggingTurnsTheShownObjectAboutItsUpAxis) {
  Engine::PointerEventData drag(nullptr);
  drag.delta = {12, 3};
  // Gives the world a frame time of 0.02 s, which the drag angle depends on.
  Engine::World::Step(0.02f);
  display->OnDrag(drag);  // nothing shown yet
  EXPECT_NEAR(Yaw(), 0, 1e-4f);
  display->Display(model, camera);
  display->OnDrag(drag);
  // A horizontal move of 12 at speed 10 over 0.02 s turns 12 * 10 * 0.02 = 2.4 degrees, in the
  // negative direction; Euler angles wrap into 0..360, so the yaw reads 357.6. The vertical move
  // of 3 plays no part.
  EXPECT_NEAR(Yaw(), 360 - 2.4f, 1e-3f);
  display->dragSpeed = 0;
  display->OnDrag(drag);
  EXPECT_NEAR(Yaw(), 360 - 2.4f, 1e-3f);
  // The speed is made non-zero again so that the next drag really tries to turn the destroyed
  // model.
  display->dragSpeed = 10;
  Engine::Object::DestroyImmediate(model);
  display->OnDrag(drag);  // the shown object is gone: nothing to turn, nothing breaks
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Exception), 0u);
}

// Each row lacks exactly one piece, so its log line can be tied to that piece. The checks show
// that Display tests for all three before it touches anything: no texture is made, the camera
// stays off and the model keeps no parent.
TEST_F(UI3DDisplayTest, ADisplayMissingAPieceChangesNothing) {
  struct Case {
    const char* name;
    bool object, camera, image;
    const char* log;
  };
  const Case cases[] = {{"no object", false, true, true, "UI3DDisplay Display: no object, panel=Panel"},
                        {"no camera", true, false, true, "UI3DDisplay Display: no camera, panel=Panel"},
                        {"no image", true, true, false, "UI3DDisplay Display: no image, panel=Panel"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilds the scene and clears the console, so an image destroyed in one row is back for the
    // next and each error count starts from zero.
    SetUp();
    if (!c.image) Engine::Object::DestroyImmediate(image);
    display->Display(c.object ? model : nullptr, c.camera ? camera : nullptr);
    EXPECT_EQ(display->displayTexture, nullptr);
    EXPECT_FALSE(camera->Enabled());
    EXPECT_EQ(model->transform()->Parent(), nullptr);
    EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, c.log), 1u);
  }
}

}  // namespace
}  // namespace Velmora
