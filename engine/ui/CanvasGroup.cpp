/*
 * Walks the transform tree in two directions for canvas groups. A setter that really changes a
 * value sends a notification down through the group's object and its descendants, while the static
 * queries climb from a transform and fold in the settings of the enabled groups they meet. No
 * combined result is stored here, so a query reads the hierarchy as it stands.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace Engine {
namespace {

void NotifyGroupChanged(Transform* t) {
  const auto& comps = t->gameObject()->Components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (!c->IsDestroying() && c->WasAwoken()) c->OnCanvasGroupChanged();
  }
  // A copy: a handler may re-parent or destroy children while they are walked.
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
  const std::vector<Transform*> children = t->Children();
  for (Transform* child : children) NotifyGroupChanged(child);
}

template <class F>
void ForEachGroup(const Transform* from, F&& f) {
  for (const Transform* t = from; t; t = t->Parent()) {
    // Skips only this object; the climb goes on to its parents.
    if (!t->gameObject()->ActiveInHierarchy()) continue;
    bool stop = false;
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      f(*g);
      // The stop takes effect after the whole object is done, so a second group beside an ignoring
      // one still counts.
      stop = stop || g->IgnoreParentGroups();
    }
    if (stop) return;
  }
}

}  // namespace

void CanvasGroup::Changed() {
  if (gameObject() && !gameObject()->IsDestroying()) NotifyGroupChanged(transform());
}

void CanvasGroup::SetAlpha(float a) {
  // Clamped before the comparison, so SetAlpha(3) on a group at 1 notifies nobody.
  a = a < 0 ? 0 : (a > 1 ? 1 : a);
  if (alpha_ == a) return;
  alpha_ = a;
  Changed();
}
void CanvasGroup::SetInteractable(bool i) {
  if (interactable_ == i) return;
  interactable_ = i;
  Changed();
}
void CanvasGroup::SetBlocksRaycasts(bool b) {
  if (blocksRaycasts_ == b) return;
  blocksRaycasts_ = b;
  Changed();
}
void CanvasGroup::SetIgnoreParentGroups(bool i) {
  if (ignoreParentGroups_ == i) return;
  ignoreParentGroups_ = i;
  Changed();
}

float CanvasGroup::CombinedAlpha(const Transform* from) {
  float a = 1.0f;
  ForEachGroup(from, [&](const CanvasGroup& g) { a *= g.Alpha(); });
  return a;
}

bool CanvasGroup::AllowsInteraction(const Transform* from) {
  bool ok = true;
  ForEachGroup(from, [&](const CanvasGroup& g) { ok = ok && g.Interactable(); });
  return ok;
}

}  // namespace Engine
