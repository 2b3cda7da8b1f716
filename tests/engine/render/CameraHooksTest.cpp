// The camera's static hooks in the render pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

namespace Engine {
namespace {

// One list, kept as a function static, takes both the Notices lines ("Near.cull") and the hook
// lines ("cull:Near"), so a comparison shows how the two interleave. It lasts from test to test,
// which is why SetUp clears it.
std::vector<std::string>& Seen() {
  static std::vector<std::string> seen;
  return seen;
}

// The camera object's own notices, to place the static hooks among them.
class Notices : public MonoBehaviour, public CameraRenderHooks {
 public:
  void OnPreCull() override { Seen().push_back(gameObject()->Name() + ".cull"); }
  void OnPreRender() override { Seen().push_back(gameObject()->Name() + ".pre"); }
  void OnPostRender() override { Seen().push_back(gameObject()->Name() + ".post"); }
};

class CameraHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Seen().clear();
  }
  void TearDown() override {
    // The hooks are static and outlast the test that set them. One left in place would run in a
    // later test's frame, with a captured camera pointer from a world already reset.
    Camera::onPreCull = nullptr;
    Camera::onPreRender = nullptr;
    Camera::onPostRender = nullptr;
    World::Reset();
  }
  static Camera* NewCamera(const char* name, float depth) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Notices>();
    auto* cam = go->AddComponent<Camera>();
    cam->SetDepth(depth);
    return cam;
  }
  static Camera::CameraHook Record(const char* what) {
    // The lambda keeps the bare pointer, so what must outlive the hook; the tests pass string
    // literals.
    return [what](Camera* c) { Seen().push_back(std::string(what) + ":" + c->gameObject()->Name()); };
  }
};

TEST_F(CameraHooksTest, EachCameraOfTheFrameRunsTheHooksBeforeItsOwnNotices) {
  // Far is made first but has depth 1, so Near at depth 0 leads the frame: the order comes from
  // depth, not creation.
  NewCamera("Far", 1);
  NewCamera("Near", 0);
  Camera::onPreCull = Record("cull");
  Camera::onPreRender = Record("pre");
  Camera::onPostRender = Record("post");
  Graphics::RenderFrame();
  EXPECT_EQ(Seen(), (std::vector<std::string>{"cull:Near", "Near.cull", "pre:Near", "Near.pre", "post:Near",
                                              "Near.post", "cull:Far", "Far.cull", "pre:Far", "Far.pre",
                                              "post:Far", "Far.post"}));
}

TEST_F(CameraHooksTest, AHookThatDestroysItsCameraEndsThatCamerasPass) {
  Camera* doomed = NewCamera("Doomed", 0);
  NewCamera("Next", 1);
  Camera::onPreCull = [doomed](Camera* c) {
    // The name is read before the destroy, as the object is gone afterwards. Doomed carries
    // Notices too, yet neither its cull notice nor its post hook is expected.
    Seen().push_back("cull:" + c->gameObject()->Name());
    if (c == doomed) Object::DestroyImmediate(c->gameObject());
  };
  Camera::onPostRender = Record("post");
  Graphics::RenderFrame();
  EXPECT_EQ(Seen(), (std::vector<std::string>{"cull:Doomed", "cull:Next", "Next.cull", "Next.pre",
                                              "post:Next", "Next.post"}));
}

}  // namespace
}  // namespace Engine
