/*
 * Copies the layout group's padding once in Awake and afterwards writes it back whenever the
 * group's own padding differs.
 */
#include "ui/scroll/LayoutGroupPandding.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"

namespace Game {

void LayoutGroupPandding::RegisterComponentType() {
  Engine::ComponentRegistry::Register<LayoutGroupPandding>("Game.LayoutGroupPandding")
      .Field("left", &LayoutGroupPandding::left)
      .Field("right", &LayoutGroupPandding::right)
      .Field("top", &LayoutGroupPandding::top)
      .Field("bottom", &LayoutGroupPandding::bottom);
}

void LayoutGroupPandding::Awake() {
  groupCache_ = gameObject()->GetComponent<Engine::LayoutGroup>();
  // With a group present, its padding replaces whatever the four registered fields held before.
  if (Engine::LayoutGroup* g = groupCache_.Get()) {
    const Engine::RectOffset& p = g->padding();
    left = p.left;
    right = p.right;
    top = p.top;
    bottom = p.bottom;
  }
}

void LayoutGroupPandding::sync() {
  Engine::LayoutGroup* g = groupCache_.Get();
  if (!g) return;
  const Engine::RectOffset& p = g->padding();
  // Comparing first keeps an unchanged padding from being set, and the layout from being marked
  // dirty, on each frame.
  if (p.left != left || p.right != right || p.top != top || p.bottom != bottom)
    g->SetPadding({left, right, top, bottom});
}

}  // namespace Game
