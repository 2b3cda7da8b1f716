#include <memory>

#include <gtest/gtest.h>

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/skeletal2d/ComponentTypes.h"
#include "engine/skeletal2d/SkeletalSpriteMesh.h"

using namespace Engine;

namespace {

TEST(SkeletalSpriteMeshTest, ItsOrderAndMaterialsReachItsRendererAndOutlastAWriteToTheRendererAlone) {
  World::Reset();
  GameObject::Create("Cam")->AddComponent<Camera>();
  GameObject* go = GameObject::Create("Hero");
  auto* mesh = go->AddComponent<SkeletalSpriteMesh>();
  Renderer* renderer = go->GetComponent<Renderer>();
  ASSERT_NE(renderer, nullptr);  // one was added to draw through
  EXPECT_EQ(mesh->CachedRenderer(), renderer);

  auto material = Material::Create("Sprites/Default");
  mesh->SetSharedMaterials({material});
  mesh->SetSortingOrder(7);
  mesh->SetSortingLayerID(2);
  EXPECT_EQ(renderer->SortingOrder(), 7);
  EXPECT_EQ(renderer->SortingLayerID(), 2);
  ASSERT_EQ(renderer->sharedMaterials().size(), 1u);
  EXPECT_EQ(renderer->sharedMaterial(), material.get());

  renderer->SetSortingOrder(40);
  Graphics::SetRenderEachFrame(true);
  World::Step(0.02f);
  EXPECT_EQ(renderer->SortingOrder(), 7);
  ASSERT_EQ(Graphics::RenderLog().size(), 1u);
  EXPECT_EQ(Graphics::RenderLog()[0].Find("Hero")->sortingOrder, 7);
}

TEST(SkeletalSpriteMeshTest, UsesTheRendererItsObjectHasAndComesFromContent) {
  World::Reset();
  RegisterSkeletal2DComponentTypes();
  GameObject* go = GameObject::Create("Hero");
  auto* own = go->AddComponent<MeshRenderer>();
  const ComponentType* type = ComponentRegistry::Find("SkeletalSpriteMesh");
  ASSERT_NE(type, nullptr);
  auto* mesh = go->AddComponent<SkeletalSpriteMesh>();
  type->FindField("sortingOrder")->set(*mesh, 3, FieldContext{});
  EXPECT_EQ(mesh->SortingOrder(), 3);
  EXPECT_EQ(mesh->CachedRenderer(), own);
  EXPECT_EQ(go->GetComponents<Renderer>().size(), 1u);
  EXPECT_NE(type->FindField("sharedMaterials"), nullptr);
  EXPECT_NE(type->FindField("sortingLayerID"), nullptr);
}

}  // namespace
