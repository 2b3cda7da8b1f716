/*
 * Renders one frame of eight objects whose queues, sorting layers and sorting orders pull in
 * different directions, and reads the draw order back from the render log.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"

using namespace Engine;

namespace {

struct Drawn {
  const char* name;
  // The -1 is passed on to SetRenderQueue as it is, which leaves the choice to the shader.
  int queue;  // of its one material; -1: the shader's
  int layer;
  int order;
};

TEST(RenderSortingTest, OpaqueDrawsComeFirstByQueueThenTransparentOnesByLayerAndOrder) {
  World::Reset();
  GameObject::Create("Cam")->AddComponent<Camera>();
  // Transparent draws compare layer, then order, then queue: overlay's layer 1 puts it last
  // despite order -100, and additive follows the two glass objects that share its order 5 because
  // 3100 is above 3000. Wall and floor share a queue, so wall stays ahead as the one made first,
  // although its order is 9 against -9.
  const std::vector<Drawn> scene = {
      {"glass-front", 3000, 0, 5}, {"wall", -1, 0, 9},         {"glass-back", 3000, 0, -2},
      {"cutout", 2450, 0, 0},      {"overlay", 3000, 1, -100}, {"additive", 3100, 0, 5},
      {"floor", 2000, 0, -9},      {"glass-mid", 3000, 0, 5},
  };
  // Holds a reference to each material until the test ends, so none can go away before the frame
  // is drawn and checked.
  std::vector<std::shared_ptr<Material>> keep;
  for (const Drawn& d : scene) {
    auto* r = GameObject::Create(d.name)->AddComponent<MeshRenderer>();
    auto m = Material::Create("Standard");
    m->SetRenderQueue(d.queue);
    keep.push_back(m);
    r->SetSharedMaterial(m);
    r->SetSortingLayerID(d.layer);
    r->SetSortingOrder(d.order);
  }
  Graphics::RenderFrame();
  ASSERT_EQ(Graphics::RenderLog().size(), 1u);
  std::vector<std::string> order;
  for (const DrawRecord& d : Graphics::RenderLog()[0].draws) order.push_back(d.objectName);
  // Sorting orders do not move opaque draws; equal keys keep the scene's order.
  EXPECT_EQ(order, (std::vector<std::string>{"wall", "floor", "cutout", "glass-back", "glass-front",
                                             "glass-mid", "additive", "overlay"}));
  EXPECT_EQ(Graphics::RenderLog()[0].Find("overlay")->sortingLayerID, 1);
  EXPECT_EQ(Graphics::RenderLog()[0].Find("glass-back")->sortingOrder, -2);
}

}  // namespace
