/*
 * Keeps a queue of layout roots and runs the four walks of the layout pass over each. Marking
 * climbs to the root and queues it once; RunPending later takes the whole queue, while
 * ForceRebuildLayoutImmediate lays out one tree at once and leaves the queue alone. Both raise the
 * shared performing flag, which makes marking a no-op until they finish. The size queries at the
 * end read the same elements and pick one value by priority.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasUpdate.h"

namespace Engine {
namespace {

struct State {
  // Weak handles, so a root destroyed while it waits simply reads as null and is skipped.
  std::vector<Ref<RectTransform>> queue;
  bool performing = false;
};

State& S() {
  static State* s = [] {
    auto* p = new State();  // lives for the process; Reset empties it
    World::AddResetHook([p] { *p = State{}; });
    return p;
  }();
  return *s;
}

// A component of the toolkit counts while it is active and enabled; anything else
// that implements a layout interface always counts.
template <class I>
std::vector<I*> Usable(const GameObject* go) {
  std::vector<I*> out = go->GetComponents<I>();
  std::erase_if(out, [](I* i) {
    auto* c = dynamic_cast<Component*>(i);
    return c && !c->IsActiveAndEnabled();
  });
  return out;
}

bool HasUsableLayoutGroup(const Transform* t) { return t && !Usable<ILayoutGroup>(t->gameObject()).empty(); }

bool HasUsableController(const Transform* t) {
  return t && !Usable<ILayoutController>(t->gameObject()).empty();
}

template <class F>
void CalculateInput(RectTransform* rect, F&& step) {
  if (!rect || !rect->gameObject()->ActiveInHierarchy()) return;
  const std::vector<ILayoutElement*> elements = Usable<ILayoutElement>(rect->gameObject());
  // A subtree with no element here has no controller this root lays out: any below
  // is a root of its own.
  if (elements.empty() && rect->gameObject()->GetComponents<ILayoutGroup>().empty()) return;
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the step may reparent
  const std::vector<Transform*> children = rect->Children();
  // Children go first so that a group's own step can read sizes they have already worked out. A
  // child that is not a RectTransform becomes null in the cast and ends that branch.
  for (Transform* c : children) CalculateInput(dynamic_cast<RectTransform*>(c), step);
  for (ILayoutElement* e : elements) step(e);
}

template <class F>
void Control(RectTransform* rect, F&& step) {
  if (!rect || !rect->gameObject()->ActiveInHierarchy()) return;
  const std::vector<ILayoutController*> controllers = Usable<ILayoutController>(rect->gameObject());
  // The descent stops at a rectangle without a usable controller, even if controllers exist
  // further down; those belong to another root.
  if (controllers.empty()) return;
  for (ILayoutController* c : controllers)
    if (dynamic_cast<ILayoutSelfController*>(c)) step(c);
  for (ILayoutController* c : controllers)
    if (!dynamic_cast<ILayoutSelfController*>(c)) step(c);
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): a step may reparent
  const std::vector<Transform*> children = rect->Children();
  for (Transform* c : children) Control(dynamic_cast<RectTransform*>(c), step);
}

// Each walk covers the whole tree before the next begins, so a vertical input step can rely on
// final widths anywhere under the root.
void Rebuild(RectTransform* root) {
  CalculateInput(root, [](ILayoutElement* e) { e->CalculateLayoutInputHorizontal(); });
  Control(root, [](ILayoutController* c) { c->SetLayoutHorizontal(); });
  CalculateInput(root, [](ILayoutElement* e) { e->CalculateLayoutInputVertical(); });
  Control(root, [](ILayoutController* c) { c->SetLayoutVertical(); });
}

int Depth(const Transform* t) {
  int d = 0;
  for (; t; t = t->Parent()) ++d;
  return d;
}

template <class Get>
float LayoutProperty(const RectTransform* rect, Get&& get) {
  if (!rect || !rect->IsAlive()) return 0.0f;
  float value = 0.0f;
  int maxPriority = INT32_MIN;
  for (ILayoutElement* e : Usable<ILayoutElement>(rect->gameObject())) {
    const int priority = e->layoutPriority();
    // Elements of priority 0 reporting 50 and 80 give 80. One of priority 1 reporting 20 beats
    // both, in whatever order they come, but if it reports -1 it is skipped before maxPriority is
    // raised, so the result stays 80. With no value set the result is 0.
    if (priority < maxPriority) continue;
    const float v = get(e);
    if (v < 0.0f) continue;
    if (priority > maxPriority) {
      value = v;
      maxPriority = priority;
    } else if (v > value) {
      value = v;
    }
  }
  return value;
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  State& s = S();
  if (!rect || !rect->IsAlive() || s.performing) return;
  RectTransform* root = rect;
  for (auto* parent = dynamic_cast<RectTransform*>(root->Parent()); parent && HasUsableLayoutGroup(parent);
       parent = dynamic_cast<RectTransform*>(parent->Parent()))
    root = parent;
  // A root found higher up is known to carry a layout group, so the controller test is needed only
  // when the climb went nowhere.
  if (root == rect && !HasUsableController(rect)) return;
  for (const auto& r : s.queue)
    if (r.Get() == root) return;
  CanvasUpdate::Install();
  s.queue.emplace_back(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
  State& s = S();
  if (!layoutRoot || !layoutRoot->IsAlive()) return;
  // A call made from inside a running pass must leave the flag raised for its caller; only the
  // outermost call lowers it. It is lowered on an exception too, or later marks would keep being
  // dropped.
  const bool outer = !s.performing;
  s.performing = true;
  try {
    const RectTransform::LayoutWrites writes;
    Rebuild(layoutRoot);
  } catch (...) {
    if (outer) s.performing = false;
    throw;
  }
  if (outer) s.performing = false;
}

void LayoutRebuilder::RunPending() {
  State& s = S();
  if (s.queue.empty() || s.performing) return;
  // The queue is moved out first, so the loop works on a list that nothing else can change.
  std::vector<Ref<RectTransform>> queue = std::move(s.queue);
  s.queue.clear();
  std::erase_if(queue, [](const Ref<RectTransform>& r) { return !r; });
  // Outer roots run first because they may resize the inner ones. The sort is stable, so roots of
  // equal depth keep the order in which they were marked.
  std::stable_sort(queue.begin(), queue.end(),
                   [](const auto& a, const auto& b) { return Depth(a.Get()) < Depth(b.Get()); });
  s.performing = true;
  for (const Ref<RectTransform>& ref : queue) {
    RectTransform* root = ref.Get();
    // Dead handles were removed before the sort, but rebuilding an earlier root can destroy a
    // later one.
    if (!root) continue;
    // A standard exception from one root is logged and the loop goes on with the next, so a single
    // broken layout does not hold back the others.
    try {
      const RectTransform::LayoutWrites writes;
      Rebuild(root);
    } catch (const std::exception& e) {
      Debug::LogError("Layout rebuild of " + root->gameObject()->Name() + " failed: " + e.what());
    }
  }
  s.performing = false;
}

bool LayoutRebuilder::IsPerformingLayout() { return S().performing; }

int LayoutRebuilder::pendingCount() {
  int n = 0;
  for (const auto& r : S().queue) n += r ? 1 : 0;
  return n;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return axis == 0 ? LayoutProperty(rect, [](ILayoutElement* e) { return e->minWidth(); })
                   : LayoutProperty(rect, [](ILayoutElement* e) { return e->minHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  const float pref = axis == 0 ? LayoutProperty(rect, [](ILayoutElement* e) { return e->preferredWidth(); })
                               : LayoutProperty(rect, [](ILayoutElement* e) { return e->preferredHeight(); });
  // A minimum of 50 with a preferred size of 30 gives 50; an unset preferred size reads as 0 and
  // so falls back to the minimum.
  return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return axis == 0 ? LayoutProperty(rect, [](ILayoutElement* e) { return e->flexibleWidth(); })
                   : LayoutProperty(rect, [](ILayoutElement* e) { return e->flexibleHeight(); });
}

}  // namespace Engine
