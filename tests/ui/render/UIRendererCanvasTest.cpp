/*
 * Checks, in a small live scene, how a renderer canvas component drives the renderers below it:
 * their sorting orders, their fade from group alphas, whether they are enabled, and when listed
 * animations run. The fixture builds a root with a canvas and manager, then a panel with a sorting
 * canvas of its own. Where renderers matter, a test creates them first and adds the component
 * last, because it works from what it finds at that point. Order and visibility changes show after
 * a Frame call, while alpha changes need none.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/skeletal2d/SkeletalSpriteMesh.h"
#include "engine/ui/CanvasGroup.h"
#include "render/kit/RendererMaterialPropertyBlock.h"
#include "render/kit/ShaderPropertyIds.h"
#include "ui/canvas/UIManager.h"
#include "ui/render/RendererCanvasTypes.h"
#include "ui/render/UIRendererCanvas.h"

namespace Game {
namespace {

using Engine::Canvas;
using Engine::CanvasGroup;
using Engine::Color;
using Engine::GameObject;
using Engine::Material;
using Engine::MeshRenderer;
using Engine::RectTransform;
using Engine::Transform;

class UIRendererCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The world is global, so objects of an earlier test must go before the new tree is built. The
    // fade test also calls SetUp again for each row of its table.
    Engine::World::Reset();
    root = Node("UIRoot", nullptr);
    root->gameObject()->AddComponent<Canvas>();
    root->gameObject()->AddComponent<UIManager>();
    panel = Node("Panel", root);
    sorting = panel->gameObject()->AddComponent<Canvas>();
    // Override sorting lets the panel's canvas sort by its own order, so the order a test sets on
    // `sorting` becomes the base for the renderers below it.
    sorting->SetOverrideSorting(true);
  }

  static RectTransform* Node(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::CreateWithTransform<RectTransform>(name);
    if (parent) go->transform()->SetParent(parent, false);
    return go->TransformAs<RectTransform>();
  }
  // Call this before adding the renderer canvas: the order and materials set here are what that
  // component takes as the renderer's own. A null entry in `mats` makes an empty slot.
  MeshRenderer* Renderer(const std::string& name, Transform* parent, int ownOrder,
                         std::vector<std::shared_ptr<Material>> mats = {}) {
    auto* r = Node(name, parent)->gameObject()->AddComponent<MeshRenderer>();
    r->SetSortingOrder(ownOrder);
    r->SetSharedMaterials(std::move(mats));
    return r;
  }
  static void Frame() { Engine::World::Step(1.0f / 30); }
  static int TintId() { return Orlith::ShaderPropertyIds::Get("_TintColor"); }
  static int ColorId() { return Orlith::ShaderPropertyIds::Get("_Color"); }
  // The colour the renderer's block holds for `id` at material slot `slot`, if any.
  static std::optional<Color> BlockColor(Engine::Renderer* r, int id, int slot) {
    Color c;
    auto* block = r->GetComponent<Orlith::RendererMaterialPropertyBlock>();
    // A missing block component and a block without this colour give the same answer, so a check
    // for "nothing written" holds in either state.
    if (!block || !block->GetColor(id, c, slot)) return std::nullopt;
    return c;
  }

  // Plain pointers into the world, not owned here. A World::Reset makes them stale, and SetUp then
  // assigns all three again.
  RectTransform* root = nullptr;
  RectTransform* panel = nullptr;
  Canvas* sorting = nullptr;
};

// The base order is the canvas order plus the component's place under it: 100 + 2 = 102. The
// renderer's own 3 on top makes 105.
TEST_F(UIRendererCanvasTest, RenderersTakeTheirOwnOrderPlusTheBaseOrderAndSameResultsWriteNothing) {
  sorting->SetSortingOrder(100);
  Node("Before", panel)->gameObject()->AddComponent<UIRendererCanvas>();  // relative order 1
  RectTransform* effect = Node("Effect", panel);
  MeshRenderer* sparks = Renderer("Sparks", effect, 3);
  auto* rc = effect->gameObject()->AddComponent<UIRendererCanvas>();  // relative order 2
  Frame();
  EXPECT_EQ(rc->sortingOrder, 102);
  EXPECT_EQ(sparks->SortingOrder(), 105);

  // Setting 7 by hand makes a repeated write visible. The base is still 102 after the
  // reactivation, so nothing is written; adding it again would give 105 or 109.
  sparks->SetSortingOrder(7);
  effect->gameObject()->SetActive(false);
  effect->gameObject()->SetActive(true);  // marked again, same base order
  Frame();
  EXPECT_EQ(sparks->SortingOrder(), 7);
}

// A component's place counts components, not the renderers below them or the orders they use. With
// the panel's order left at its default, the bases are 1 and 2: A gets 1 + 1 = 2, B and C get 0 +
// 2 = 2, so two neighbouring groups can share an order.
TEST_F(UIRendererCanvasTest, NoOrdersAreReservedBetweenOrderingComponents) {
  RectTransform* first = Node("First", panel);
  MeshRenderer* a = Renderer("A", first, 1);
  first->gameObject()->AddComponent<UIRendererCanvas>();
  RectTransform* second = Node("Second", panel);
  MeshRenderer* b = Renderer("B", second, 0);
  MeshRenderer* c = Renderer("C", second, 0);
  second->gameObject()->AddComponent<UIRendererCanvas>();
  Frame();
  EXPECT_EQ(a->SortingOrder(), 2);
  EXPECT_EQ(b->SortingOrder(), 2);
  EXPECT_EQ(c->SortingOrder(), 2);
}

// The base is 49 + 1 = 50. The mesh component keeps an order itself, so the sum 2 + 50 = 52 has to
// go to it; written to its renderer alone, it would be replaced when the mesh hands over its
// order. The plain renderer in the same subtree gets 0 + 50 = 50.
TEST_F(UIRendererCanvasTest, TheSkeletalKindOrdersMeshesThroughTheirMeshComponent) {
  sorting->SetSortingOrder(49);
  RectTransform* hero = Node("Hero", panel);
  auto* mesh = Node("Body", hero)->gameObject()->AddComponent<Engine::SkeletalSpriteMesh>();
  mesh->SetSortingOrder(2);
  MeshRenderer* particles = Renderer("Dust", hero, 0);
  hero->gameObject()->AddComponent<UISkeletal2DRendererCanvas>();
  Frame();
  Frame();  // the mesh hands its order to its renderer each frame
  EXPECT_EQ(mesh->SortingOrder(), 52);
  EXPECT_EQ(mesh->CachedRenderer()->SortingOrder(), 52);
  EXPECT_EQ(particles->SortingOrder(), 50);
}

// Alpha scales the captured colour, not the last one written: 0.8 × 0.5 = 0.4, then 0.8 × 0.25 =
// 0.2, where scaling the written value would give 0.1. "_TintColor" is chosen before "_Color", and
// a colour in the renderer's block before the material's.
TEST_F(UIRendererCanvasTest, GroupAlphaScalesTheCapturedColourOfEachMaterialSlot) {
  struct Case {
    const char* name;
    std::vector<const char*> materialColours;  // names the material holds
    std::optional<Color> blockPreset;          // "_TintColor" in the renderer's own block
    std::vector<float> alphas;
    int expectedId;  // 0: nothing written
    std::optional<Color> expected;
  };
  const Color tint{1, 0.5f, 0.2f, 0.8f};
  const std::vector<Case> cases = {
      {"tint at half", {"_TintColor", "_Color"}, {}, {0.5f}, TintId(), Color{1, 0.5f, 0.2f, 0.4f}},
      {"a later fade from the same capture",
       {"_TintColor"},
       {},
       {0.5f, 0.25f},
       TintId(),
       Color{1, 0.5f, 0.2f, 0.2f}},
      {"colour only", {"_Color"}, {}, {0.5f}, ColorId(), Color{1, 0.5f, 0.2f, 0.4f}},
      {"neither keeps its look", {}, {}, {0.5f}, 0, {}},
      {"the block's own colour wins",
       {"_TintColor"},
       Color{0, 1, 0, 0.6f},
       {0.5f},
       TintId(),
       Color{0, 1, 0, 0.3f}},
      {"transparent black counts as unset",
       {"_TintColor"},
       Color{0, 0, 0, 0},
       {0.5f},
       TintId(),
       Color{1, 0.5f, 0.2f, 0.4f}},
      {"back at one removes the colour", {"_TintColor"}, {}, {0.5f, 1}, TintId(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each row in a new world, so no group, block or captured colour carries over. `panel`
    // is replaced by this call and must be read after it.
    SetUp();
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    RectTransform* effect = Node("Effect", panel);
    auto mat = Material::Create("Particles/Additive");
    for (const char* n : c.materialColours) mat->SetColor(n, tint);
    MeshRenderer* r = Renderer("Sparks", effect, 0, {nullptr, mat});  // the material sits in slot 1
    if (c.blockPreset) {
      Engine::MaterialPropertyBlock own;
      // The preset has to be in place before the component is added, or the colour captured would
      // be the material's. It is set for the whole renderer, while the result is read from slot 1.
      own.SetColor(TintId(), *c.blockPreset);
      r->SetPropertyBlock(&own);
    }
    effect->gameObject()->AddComponent<UIRendererCanvas>();
    for (float a : c.alphas) group->SetAlpha(a);
    // Both ids are checked in each row, so a fade written to the wrong property fails. A row with
    // no expected colour takes the else branch for both.
    for (int id : {TintId(), ColorId()}) {
      const std::optional<Color> got = BlockColor(r, id, 1);
      if (id == c.expectedId && c.expected) {
        ASSERT_TRUE(got.has_value());
        EXPECT_FLOAT_EQ(got->r, c.expected->r);
        EXPECT_FLOAT_EQ(got->g, c.expected->g);
        EXPECT_FLOAT_EQ(got->b, c.expected->b);
        EXPECT_FLOAT_EQ(got->a, c.expected->a);
      } else {
        EXPECT_FALSE(got.has_value()) << id;
      }
    }
    EXPECT_FALSE(BlockColor(r, TintId(), 0).has_value());  // the empty slot
  }
}

TEST_F(UIRendererCanvasTest, AGroupThatIgnoresItsParentsEndsTheProduct) {
  panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  RectTransform* mid = Node("Mid", panel);
  auto* midGroup = mid->gameObject()->AddComponent<CanvasGroup>();
  midGroup->SetAlpha(0.5f);
  RectTransform* effect = Node("Effect", mid);
  effect->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.8f);
  auto* rc = effect->gameObject()->AddComponent<UIRendererCanvas>();
  // The product runs from the effect upwards: 0.8 × 0.5 × 0.5 = 0.2.
  EXPECT_FLOAT_EQ(rc->getCanvasGroupsAlpha(), 0.2f);
  // The group that ignores its parents still counts itself; only the panel's 0.5 above it drops
  // out, leaving 0.8 × 0.5 = 0.4.
  midGroup->SetIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(rc->getCanvasGroupsAlpha(), 0.4f);
  EXPECT_FLOAT_EQ(rc->showedAlpha, 0.4f);
}

// The listed animation runs only while two conditions hold: the subtree is shown and the group
// alpha is 1. The steps break both and then restore just one, in either order, because neither
// alone may start it.
TEST_F(UIRendererCanvasTest, TheSubtreeFollowsItsCanvasesAndItsAnimationsRunOnlyShownAtFullAlpha) {
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  RectTransform* effect = Node("Effect", panel);
  MeshRenderer* r = Renderer("Sparks", effect, 0);
  auto* anim = effect->gameObject()->AddComponent<Engine::Animation>();
  anim->SetEnabled(true);
  auto* rc = effect->gameObject()->AddComponent<UIRendererCanvas>();
  rc->alphaAnims = {Engine::Ref<Engine::Animation>(anim)};
  Frame();
  ASSERT_TRUE(r->Enabled());

  sorting->SetEnabled(false);
  EXPECT_TRUE(r->Enabled());  // only the next refresh switches
  Frame();
  EXPECT_FALSE(r->Enabled());
  EXPECT_FALSE(anim->Enabled());

  // Full alpha again while hidden: the animation waits for the subtree to show.
  group->SetAlpha(0.5f);
  group->SetAlpha(1);
  EXPECT_FALSE(anim->Enabled());
  sorting->SetEnabled(true);
  Frame();
  EXPECT_TRUE(r->Enabled());
  EXPECT_TRUE(anim->Enabled());

  group->SetAlpha(0.5f);
  EXPECT_FALSE(anim->Enabled());
  sorting->SetEnabled(false);
  Frame();
  sorting->SetEnabled(true);
  Frame();
  EXPECT_FALSE(anim->Enabled());  // shown, but not at full alpha
  group->SetAlpha(1);
  EXPECT_TRUE(anim->Enabled());
}

TEST_F(UIRendererCanvasTest, RenderersDestroyedAfterCollectionAreSkipped) {
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  RectTransform* effect = Node("Effect", panel);
  auto mat = Material::Create("Particles/Additive");
  mat->SetColor("_TintColor", Color{1, 1, 1, 1});
  MeshRenderer* gone = Renderer("Gone", effect, 0, {mat});
  MeshRenderer* kept = Renderer("Kept", effect, 1, {mat});
  effect->gameObject()->AddComponent<UIRendererCanvas>();
  // The component has already collected both renderers, so this leaves a dead entry in its list.
  // The steps after it go through ordering, fading and hiding in turn, and each has to pass over
  // that entry and still reach the other renderer, whose order becomes 1 + 1 = 2.
  Engine::Object::DestroyImmediate(gone->gameObject());
  Frame();
  group->SetAlpha(0.5f);
  sorting->SetEnabled(false);
  Frame();
  EXPECT_EQ(kept->SortingOrder(), 2);
  EXPECT_FALSE(kept->Enabled());
  EXPECT_FLOAT_EQ(BlockColor(kept, TintId(), 0)->a, 0.5f);
}

TEST_F(UIRendererCanvasTest, BothKindsComeFromContentWithTheirSettings) {
  // Registration has to come first, since the lookups below go by name.
  RegisterRendererCanvasTypes();
  for (const char* name : {"Game.UIRendererCanvas", "Game.UISkeletal2DRendererCanvas"}) {
    SCOPED_TRACE(name);
    const Engine::ComponentType* type = Engine::ComponentRegistry::Find(name);
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->FindField("below"), nullptr);
    ASSERT_NE(type->FindField("alphaAnims"), nullptr);
    auto component = Engine::ComponentRegistry::Create(name);
    type->FindField("below")->set(*component, true, Engine::FieldContext{});
    // The same cast serves both names, so it relies on the skeletal kind deriving from
    // UIRendererCanvas.
    EXPECT_TRUE(static_cast<UIRendererCanvas&>(*component).BelowCanvas());
  }
}

}  // namespace
}  // namespace Game
