// The render pass finds its cameras, renderers and hooks from lists kept as components
// come and go: these cases change the scene between and during frames.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {

// Shared by the hooks of every object in a test, so the order across cameras and renderers can be
// compared as one list. SetUp empties it because the static outlives each test.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

std::vector<std::string> Names(const std::vector<Camera*>& cams) {
  std::vector<std::string> out;
  out.reserve(cams.size());
  for (Camera* c : cams) out.push_back(c->gameObject()->Name());
  return out;
}

// Turns each camera record into one line, such as "Main: Body Body Tail". The lines follow the
// order of the log, and an object with two renderers is named twice.
std::vector<std::string> RenderedNames() {
  std::vector<std::string> out;
  out.reserve(Graphics::RenderLog().size());
  for (const CameraRenderRecord& r : Graphics::RenderLog()) {
    std::string line = r.cameraName + ":";
    for (const DrawRecord& d : r.draws) line += " " + d.objectName;
    out.push_back(line);
  }
  return out;
}

// Before its camera culls, destroys what it is given at once; before it renders,
// renders another camera by hand.
class Meddler : public MonoBehaviour, public CameraRenderHooks {
 public:
  std::vector<Object*> destroy;
  Camera* renderFirst = nullptr;
  void OnPreCull() override {
    Calls().push_back("cull " + gameObject()->Name());
    // This hook may be among them: nothing of it is touched after the destroys.
    const std::vector<Object*> doomed = std::exchange(destroy, {});
    for (Object* o : doomed) Object::DestroyImmediate(o);
  }
  void OnPreRender() override {
    Calls().push_back("pre " + gameObject()->Name());
    if (Camera* other = renderFirst) {
      // Cleared before the nested render, so the other camera is drawn by hand just once, even if
      // this hook runs again.
      renderFirst = nullptr;
      other->Render();
    }
  }
  void OnPostRender() override { Calls().push_back("post " + gameObject()->Name()); }
};

class Told : public MonoBehaviour, public RenderObjectHook {
 public:
  void OnWillRenderObject() override {
    // The current camera is part of the line because renders nest here: the same object is told
    // for Main and then for Map.
    Calls().push_back("will " + gameObject()->Name() + " " + Camera::current()->gameObject()->Name());
  }
};

class RenderPassListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Calls().clear();
  }
  void TearDown() override { World::Reset(); }
  static Camera* MakeCamera(const std::string& name, float depth) {
    auto* cam = GameObject::Create(name)->AddComponent<Camera>();
    cam->SetDepth(depth);
    return cam;
  }
  static Renderer* MakeRenderer(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Told>();
    return go->AddComponent<Renderer>();
  }
};

TEST_F(RenderPassListsTest, CamerasFollowDepthEnableAndObjectOrderAsTheyChange) {
  // A and C tie at depth 1 and keep the order they were made in, behind B at 0.
  Camera* a = MakeCamera("A", 1);
  Camera* b = MakeCamera("B", 0);
  MakeCamera("C", 1);
  GameObject* holder = GameObject::Create("Holder");
  // The object is inactive before the camera is added, so that camera must stay out of the list
  // until the step that activates the object.
  holder->SetActive(false);
  holder->AddComponent<Camera>();
  holder->SetTag("MainCamera");
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> order;
    const char* main;
  };
  // The steps build on each other: each one starts from the scene the previous one left, so they
  // can't be reordered or removed singly. Each is checked against AllCameras, Main and the cameras
  // a frame really renders.
  const std::vector<Step> steps = {
      {"as made", [] {}, {"B", "A", "C"}, ""},
      {"depth changed after a frame", [&] { a->SetDepth(2); }, {"B", "C", "A"}, ""},
      {"object activated", [&] { holder->SetActive(true); }, {"B", "Holder", "C", "A"}, "Holder"},
      {"a second camera on an older object, tagged",
       [&] {
         a->gameObject()->SetTag("MainCamera");
         // A now has two cameras, this one at -1 and the first at 2, so its name opens and closes
         // the list.
         a->gameObject()->AddComponent<Camera>()->SetDepth(-1);
       },
       {"A", "B", "Holder", "C", "A"},
       "A"},
      {"disabled and being destroyed",
       [&] {
         a->SetEnabled(false);
         // Destroy is deferred, unlike DestroyImmediate: A's second camera is still listed and
         // rendered in this step, although Main already answers with Holder.
         Object::Destroy(a->gameObject());
         b->SetEnabled(false);
       },
       {"A", "Holder", "C"},
       "Holder"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    EXPECT_EQ(Names(Camera::AllCameras()), step.order);
    Camera* main = Camera::Main();
    EXPECT_EQ(main ? main->gameObject()->Name() : "", step.main);
    Graphics::ClearLog();
    Graphics::RenderFrame();
    std::vector<std::string> rendered;
    rendered.reserve(Graphics::RenderedCameras().size());
    for (const Ref<Camera>& cam : Graphics::RenderedCameras()) rendered.push_back(cam->gameObject()->Name());
    EXPECT_EQ(rendered, step.order);
  }
}

TEST_F(RenderPassListsTest, HooksThatDestroyOrRenderMidPassLeaveTheRestInOrder) {
  Renderer* body = MakeRenderer("Body");
  body->gameObject()->AddComponent<Renderer>();  // told once for both
  Renderer* gone = MakeRenderer("Gone");
  MakeRenderer("Tail");
  Camera* map = MakeCamera("Map", 0);
  // Disabled, so the frame does not render Map by itself; its calls come from the render that
  // Main's hook starts.
  map->SetEnabled(false);
  Camera* main = MakeCamera("Main", 0);
  auto* mainHooks = main->gameObject()->AddComponent<Meddler>();
  map->gameObject()->AddComponent<Meddler>();
  Camera* late = MakeCamera("Late", 1);
  auto* lateHooks = late->gameObject()->AddComponent<Meddler>();
  // The main camera's cull destroys a renderer's object, and its own second hook.
  Meddler* second = main->gameObject()->AddComponent<Meddler>();
  // Main's first hook runs before its second and destroys it, so "cull Main" is logged once. Gone
  // goes before the renderers are gathered and is neither told nor drawn.
  mainHooks->destroy = {gone->gameObject(), second};
  mainHooks->renderFirst = map;
  lateHooks->destroy = {late->gameObject()};  // the camera destroys itself before drawing

  Graphics::RenderFrame();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"cull Main", "will Body Main", "will Tail Main", "pre Main",
                                               "cull Map", "will Body Map", "will Tail Map", "pre Map",
                                               "post Map", "post Main", "cull Late"}));
  // Map's render runs to its end inside Main's OnPreRender, so its record comes before Main's.
  // Late destroyed itself in its cull and leaves no record.
  EXPECT_EQ(RenderedNames(), (std::vector<std::string>{"Map: Body Body Tail", "Main: Body Body Tail"}));

  // The second frame shows that nothing lingers: the hooks' one-time work is used up, Late is gone
  // and Map is not rendered again.
  Calls().clear();
  Graphics::ClearLog();
  Graphics::RenderFrame();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"cull Main", "will Body Main", "will Tail Main", "pre Main",
                                               "post Main"}));
  EXPECT_EQ(RenderedNames(), (std::vector<std::string>{"Main: Body Body Tail"}));
}

}  // namespace
}  // namespace Engine
