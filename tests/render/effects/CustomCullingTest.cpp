/*
 * Tests culling by custom boxes: wrappers around engine renderers register with a shared manager,
 * which switches off those whose boxes all lie outside a camera's frustum and switches them on
 * again afterwards. The first test runs this through whole frames with a culling camera; the next
 * ones call the manager directly with extracted planes, pairing a cull with a restore. They cover
 * wrappers that change, join or leave between those calls and even during a cull. The last test
 * checks the sphere intersections at their limits.
 */
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "render/effects/CullingManager.h"
#include "render/effects/CustomCulling.h"
#include "render/effects/VelmoraRenderer.h"

namespace {

using Engine::Bounds;
using Velmora::CullingManager;
using Velmora::SphereBounds;
using Velmora::VelmoraRenderer;

class CustomCullingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
  }
  void TearDown() override {
    // The pointer is global and one test sets it to null, so it is put back here for the tests
    // that follow.
    Velmora::GeometryUtilityHelper::InPlace() = &Engine::GeometryUtility::CalculateFrustumPlanesInPlace;
  }
  // A camera at the origin looking down +Z; `culling` adds the culling component.
  Engine::Camera* MakeCamera(const char* name, float depth, bool culling) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    auto* cam = go->AddComponent<Engine::Camera>();
    cam->SetDepth(depth);
    // A fixed aspect keeps the frustum independent of the screen size.
    cam->SetAspect(1.0f);
    if (culling) go->AddComponent<Duskmere::CullingCamera>();
    return cam;
  }
  // Builds an engine renderer with its wrapper on the same object. An empty list gives a wrapper
  // without boxes, which is never culled.
  VelmoraRenderer* Wrapped(const char* name, std::vector<Bounds> boxes) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->AddComponent<Engine::Renderer>()->SetSharedMaterials({Engine::Material::Create("Standard")});
    auto* w = go->AddComponent<VelmoraRenderer>();
    w->SetCustomBounds(std::move(boxes));
    return w;
  }
  // Looks the object up by name in the given render of the log. Using at() makes a missing render
  // throw instead of reading past the end.
  static bool Drawn(size_t render, const char* name) {
    return Engine::Graphics::RenderLog().at(render).Find(name) != nullptr;
  }
  // Bounds take a centre and a full size, so this box spans z 9.5 to 10.5 in front of the camera,
  // and the next one lies as far behind it.
  const Bounds inside{{0, 0, 10}, {1, 1, 1}};
  const Bounds outside{{0, 0, -10}, {1, 1, 1}};
};

TEST_F(CustomCullingTest, OutsideRenderersAreHiddenForTheCullingCameraOnly) {
  MakeCamera("Culling", 0, true);
  MakeCamera("Plain", 1, false);
  Wrapped("Out", {outside});
  // One visible box is enough to keep a renderer shown, even when the first box tested is outside.
  Wrapped("Second", {outside, inside});
  Wrapped("NoBoxes", {});
  VelmoraRenderer* cleared = Wrapped("Cleared", {outside});
  cleared->ClearCustomBounds();

  Engine::Graphics::RenderFrame();
  EXPECT_FALSE(Drawn(0, "Out"));
  EXPECT_TRUE(Drawn(0, "Second"));
  EXPECT_TRUE(Drawn(0, "NoBoxes"));
  EXPECT_TRUE(Drawn(0, "Cleared"));
  EXPECT_TRUE(Drawn(1, "Out"));  // shown again after the culling camera's render
  EXPECT_EQ(CullingManager::Instance().CulledCount(), 0u);

  // The allocating fallback gives the same planes.
  Velmora::GeometryUtilityHelper::InPlace() = nullptr;
  // Without this, index 0 would still mean the first frame's render.
  Engine::Graphics::ClearLog();
  Engine::Graphics::RenderFrame();
  EXPECT_FALSE(Drawn(0, "Out"));
  EXPECT_TRUE(Drawn(0, "Second"));
}

TEST_F(CustomCullingTest, TheRestoreShowsOnlyWhatTheCullHid) {
  VelmoraRenderer* hidden = Wrapped("HiddenElsewhere", {outside});
  hidden->EngineRenderer()->SetEnabled(false);  // other code hid it
  VelmoraRenderer* culled = Wrapped("Culled", {outside});
  Velmora::GeometryUtilityHelper::Planes planes;
  Engine::Camera* cam = MakeCamera("Cam", 0, false);
  // The tests that call the manager themselves use a camera without the culling component; it only
  // supplies the planes.
  Velmora::GeometryUtilityHelper::ExtractPlanes(planes, *cam);

  auto& manager = CullingManager::Instance();
  manager.CullingRenderers(planes.data());
  // Only one counts: the renderer that was already off is not recorded, which is why the restore
  // does not switch it on.
  EXPECT_EQ(manager.CulledCount(), 1u);
  EXPECT_FALSE(culled->EngineRenderer()->Enabled());
  manager.RestoreRenderers();
  EXPECT_TRUE(culled->EngineRenderer()->Enabled());
  EXPECT_FALSE(hidden->EngineRenderer()->Enabled());

  // A wrapper that leaves while culled is shown and leaves the culled list.
  manager.CullingRenderers(planes.data());
  culled->SetEnabled(false);
  EXPECT_EQ(manager.CulledCount(), 0u);
  EXPECT_TRUE(culled->EngineRenderer()->Enabled());
  // The one left is HiddenElsewhere, which stays registered although its engine renderer is off.
  EXPECT_EQ(manager.RegisteredCount(), 1u);
  culled->SetEnabled(true);  // registers again: it still has its boxes
  EXPECT_EQ(manager.RegisteredCount(), 2u);

  // A second cull before the restore asserts and goes on.
  manager.CullingRenderers(planes.data());
  manager.CullingRenderers(planes.data());
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Assert, "before the previous one was restored"), 1u);
  // One restore is enough after the doubled cull, so the second cull must not lose track of what
  // the first one hid.
  manager.RestoreRenderers();
  EXPECT_TRUE(culled->EngineRenderer()->Enabled());

  Engine::Object::DestroyImmediate(culled->gameObject());
  EXPECT_EQ(manager.RegisteredCount(), 1u);
}

TEST_F(CustomCullingTest, TheCullFollowsBoxesSetAgainAndWrappersThatComeOrLeave) {
  Velmora::GeometryUtilityHelper::Planes planes;
  Velmora::GeometryUtilityHelper::ExtractPlanes(planes, *MakeCamera("Cam", 0, false));
  auto& manager = CullingManager::Instance();
  // Which of `wrappers` the cull left shown.
  auto cull = [&](std::initializer_list<VelmoraRenderer*> wrappers) {
    manager.CullingRenderers(planes.data());
    std::vector<bool> shown;
    for (VelmoraRenderer* w : wrappers) shown.push_back(w->EngineRenderer()->Enabled());
    manager.RestoreRenderers();
    return shown;
  };
  VelmoraRenderer* a = Wrapped("A", {outside});
  EXPECT_EQ(cull({a}), std::vector<bool>{false});
  a->SetCustomBounds({inside});
  EXPECT_EQ(cull({a}), std::vector<bool>{true});
  VelmoraRenderer* b = Wrapped("B", {outside});  // joins after a cull
  EXPECT_EQ(cull({a, b}), (std::vector<bool>{true, false}));
  // Both wrappers swap roles at once, so a result kept from the previous cull would be wrong for
  // each of them.
  a->SetCustomBounds({outside});
  b->ClearCustomBounds();
  EXPECT_EQ(cull({a, b}), (std::vector<bool>{false, true}));
  EXPECT_TRUE(a->EngineRenderer()->Enabled());
}

// A renderer whose switch runs other code, as a subclass with its own disable hook may.
struct HookedRenderer : Engine::Renderer {
  std::function<void()> onDisable;
  void OnDisable() override {
    // Calling an empty std::function throws, so a renderer without a hook has to skip the call.
    if (onDisable) onDisable();
  }
};

TEST_F(CustomCullingTest, WrappersThatComeOrLeaveWhileACullHidesAreHandled) {
  Engine::GameObject* go = Engine::GameObject::Create("First");
  auto* hooked = go->AddComponent<HookedRenderer>();
  go->AddComponent<VelmoraRenderer>()->SetCustomBounds({outside});
  VelmoraRenderer* second = Wrapped("Second", {outside});
  VelmoraRenderer* third = nullptr;
  bool fired = false;
  hooked->onDisable = [&] {
    // Only the first disable changes the set of wrappers; a later one would otherwise create
    // another Third.
    if (std::exchange(fired, true)) return;
    // This runs inside the manager's loop, while First is being hidden: one registered wrapper
    // leaves and a new one joins, so the loop must cope with its list changing under it.
    second->ClearCustomBounds();
    third = Wrapped("Third", {outside});
  };
  Velmora::GeometryUtilityHelper::Planes planes;
  Velmora::GeometryUtilityHelper::ExtractPlanes(planes, *MakeCamera("Cam", 0, false));
  auto& manager = CullingManager::Instance();

  manager.CullingRenderers(planes.data());
  EXPECT_FALSE(hooked->Enabled());
  EXPECT_TRUE(second->EngineRenderer()->Enabled());  // left before its turn
  ASSERT_NE(third, nullptr);
  EXPECT_FALSE(third->EngineRenderer()->Enabled());  // joined during the cull, tested by it
  // First and Third are counted; Second left before it could be hidden.
  EXPECT_EQ(manager.CulledCount(), 2u);
  manager.RestoreRenderers();
  EXPECT_TRUE(hooked->Enabled());
  EXPECT_TRUE(third->EngineRenderer()->Enabled());
}

TEST(SphereBoundsTest, IntersectionsAtTheirEdges) {
  // Touching counts as a hit: the distance of 3 equals the radii 1 + 2, and 3.001 is just beyond.
  EXPECT_TRUE(SphereBounds({0, 0, 0}, 1).Intersects(SphereBounds({3, 0, 0}, 2)));
  EXPECT_FALSE(SphereBounds({0, 0, 0}, 1).Intersects(SphereBounds({3.001f, 0, 0}, 2)));
  const Bounds box({0, 0, 0}, {2, 2, 2});  // faces at +-1
  struct Case {
    SphereBounds sphere;
    bool hits;
  };
  // A radius of 0 inside the box still hits, and a sphere at x = 2 with radius 1 just touches the
  // face at 1. The last case would pass a test made axis by axis, but the nearest box point is the
  // edge at (1, 1, 0), about 1.414 away and so beyond the radius.
  const Case cases[] = {
      {SphereBounds({0.5f, 0, 0}, 0), true},
      {SphereBounds({2, 0, 0}, 1), true},
      {SphereBounds({2.0001f, 0, 0}, 1), false},
      {SphereBounds({2, 2, 0}, 1), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.sphere.Intersects(box), c.hits) << c.sphere.Center.x;
}

}  // namespace
