/*
 * Works out how the graphics of a canvas fall into draw batches and numbers those batches. The
 * node constructor collects the canvas's drawable graphics by absolute depth and cuts them into
 * runs: a run drawn by the canvas itself becomes a group, a run under a nested canvas a child
 * node. A group waits until the rectangle of each of its graphics is reported, then forms its
 * batches and calls Completion, which climbs the parents and combines each node whose entries are
 * all ready. At the root the numbering runs down the whole tree.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectMask2D.h"
#include "ui/effects/CanvasBatching.h"

namespace Game {
namespace {

using Engine::Graphic;

// Looks up without inserting, so it works on a const map and reads a missing graphic as 0.
template <class Map>
int ValueOr0(const Map& m, const Graphic* g) {
  auto it = m.find(g);
  return it == m.end() ? 0 : it->second;
}

// The nearest enabled rectangular mask on the graphic's object or above.
const Engine::RectMask2D* NearestMask(const Graphic* g) {
  for (const Engine::Transform* t = g->transform(); t; t = t->Parent())
    for (Engine::RectMask2D* m : t->gameObject()->GetComponents<Engine::RectMask2D>())
      if (m->IsActiveAndEnabled()) return m;
  return nullptr;
}

// The canvas directly under `top` that holds `c` (or `top` itself); null when `c` is
// not below `top`.
Engine::Canvas* CanvasUnder(Engine::Canvas* c, const Engine::Canvas* top) {
  // For canvases top > B > C, starting at C: the canvas above is B, not top, so c moves to B;
  // above B is top, so B is returned. Climbing past the root leaves c null.
  while (c && c != top) {
    Engine::Canvas* above = Engine::Canvas::FindAbove(c->transform());
    if (above == top) return c;
    c = above;
  }
  return c;
}

// Drawn as part of `top`'s tree: its canvas is `top`, or climbing through canvases that
// do not override sorting reaches `top`.
bool BelongsTo(const Graphic* g, const Engine::Canvas* top) {
  for (Engine::Canvas* c = g->GetCanvas(); c; c = Engine::Canvas::FindAbove(c->transform())) {
    // This test comes before the override test, so top keeps its graphics even when it overrides
    // sorting itself.
    if (c == top) return true;
    if (c->OverrideSorting()) return false;
  }
  return false;
}

}  // namespace

// --- a group ---

int CanvasBatchingData::BatchingSimular::BatchingGraphicCompare::Compare(const Graphic* a,
                                                                         const Graphic* b) const {
  return batching::CompareForDraw(a, b, ValueOr0(depths, a), ValueOr0(depths, b), ValueOr0(keys, a),
                                  ValueOr0(keys, b));
}

CanvasBatchingData::BatchingSimular::BatchingSimular(batching::GraphicMap graphics, CanvasBatchingData* owner)
    : depthSortedGraphics(std::move(graphics)), batchingData(owner) {
  for (auto& [key, ref] : depthSortedGraphics) {
    Graphic* g = ref.Get();
    // A graphic listed under two keys gets one collector, since the second insert fails; SetRect
    // counts on one pending entry for each graphic.
    if (!g || !graphicSet.insert(g).second) continue;
    auto* collector = g->gameObject()->AddComponent<UIGraphicRectCollector>();
    collector->SetCanvasBatchingSimular(this);
    collectors_.emplace_back(collector);
  }
}

CanvasBatchingData::BatchingSimular::~BatchingSimular() {
  // A collector may outlive the group or have been pointed at another one, so the back pointer is
  // cleared only where it still names this group.
  for (auto& ref : collectors_)
    if (UIGraphicRectCollector* c = ref.Get(); c && c->batchingSimular == this) c->batchingSimular = nullptr;
}

void CanvasBatchingData::BatchingSimular::SetRect(Graphic* graphic, const Engine::Rect& worldRect) {
  // The set holds the graphics still to report. Erasing here turns away a repeated or foreign
  // report, so Analyse runs once, on the report that empties the set.
  if (graphicSet.erase(graphic) == 0) return;
  if (worldRect.width == 0 || worldRect.height == 0) {
    // The map is keyed by depth, not by graphic, so the entry to drop has to be searched for.
    for (auto it = depthSortedGraphics.begin(); it != depthSortedGraphics.end(); ++it)
      if (it->second.RawUnchecked() == graphic) {
        depthSortedGraphics.erase(it);
        break;
      }
  } else {
    worldRects[graphic] = worldRect;
  }
  if (graphicSet.empty()) Analyse();
}

void CanvasBatchingData::BatchingSimular::Analyse() {
  batchingIdxGrapList.clear();
  intersectGraphics.clear();
  graphicBatchingIdx.clear();
  std::vector<batching::DrawItem> items;
  // Graphics that have died or have no stored rectangle are left out. The order of items is the
  // order of the map, and the indices in the overlap lists refer to it.
  for (auto& [key, ref] : depthSortedGraphics)
    if (Graphic* g = ref.Get())
      if (auto r = worldRects.find(g); r != worldRects.end()) {
        items.push_back(batching::MakeDrawItem(g, key, r->second));
        items.back().mask = NearestMask(g);
      }
  std::vector<Engine::Rect> rects;
  rects.reserve(items.size());
  for (const auto& d : items) rects.push_back(d.rect);
  const auto overlaps = batching::LowerOverlaps(rects);
  // Two items without a mask compare equal here, as both hold null.
  auto sameBatch = [](const batching::DrawItem& a, const batching::DrawItem& b) {
    return a.SameDrawKind(b) && a.mask == b.mask;
  };

  for (std::size_t i = 0; i < items.size(); ++i) {
    batching::DrawItem& g = items[i];
    if (!overlaps[i].empty()) {
      // The nearest overlapping graphic decides, whatever lies further down.
      const batching::DrawItem& h = items[overlaps[i].front()];
      // With h at depth 2, g gets 2 if both can share a batch and 3 if not. h.depth has to be
      // final by now, so the loop relies on the overlap lists holding only indices below i. An
      // item that overlaps nothing keeps the depth it was made with.
      g.depth = sameBatch(g, h) ? h.depth : h.depth + 1;
      std::vector<Graphic*>& below = intersectGraphics[g.graphic];
      for (std::size_t j : overlaps[i]) below.push_back(items[j].graphic);
    }
    graphicBatchingIdx[g.graphic] = g.depth;
  }

  // The sort needs the finished depths, and it ends the use of the overlap indices, which refer to
  // the order before it.
  batching::SortForDraw(items);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Only direct neighbours are compared, so kinds in the order A A B A give three batches: the
    // last A cannot join the first two.
    if (i == 0 || !sameBatch(items[i - 1], items[i]))
      batchingIdxGrapList.push_back(std::make_shared<CanvasBatchingData::Batch>());
    batchingIdxGrapList.back()->emplace_back(items[i].graphic);
  }
  // Set before the call, because Completion goes on only if the owner finds all its entries ready.
  isReady = true;
  CanvasBatchingData::Completion(batchingData);
}

// --- a node ---

CanvasBatchingData::CanvasBatchingData(Engine::Canvas* c, CanvasBatchingData* parent)
    : canvas(c), parentBatchingData(parent) {
  batching::GraphicMap kept;
  if (c) {
    for (Graphic* g : c->gameObject()->GetComponentsInChildren<Graphic>()) {
      if (!batching::IsDrawable(g) || g->canvasRenderer()->cull() || !BelongsTo(g, c)) continue;
      // Of several graphics with the same absolute depth, the last one found stays.
      kept[g->canvasRenderer()->absoluteDepth()] = g;
    }
  }
  // Only the root collects the transforms with a local z other than 0, from each graphic up to but
  // not including the canvas. With a null canvas kept is empty, so c is not dereferenced.
  if (!parent) {
    for (auto& [key, ref] : kept)
      for (Engine::Transform* t = ref->transform(); t && t != c->transform(); t = t->Parent())
        if (t->LocalPosition().z != 0) zInvalidTrans.insert(t);
  }
  // Runs of graphics by the canvas directly under this one that draws them.
  Engine::Canvas* runCanvas = nullptr;
  batching::GraphicMap run;
  // Graphics at depths 1 and 2 on this canvas, 3 on nested canvas B and 4 on this canvas again
  // give three entries: group, child node, group. The child node gathers its graphics anew from
  // its canvas; the run only fixes its place in the order.
  auto flush = [&] {
    if (run.empty()) return;
    if (runCanvas == c)
      waitBatchings.push_back(std::make_unique<BatchingSimular>(std::move(run), this));
    else
      waitBatchings.push_back(std::make_unique<CanvasBatchingData>(runCanvas, this));
    run.clear();
  };
  for (auto& [key, ref] : kept) {
    Engine::Canvas* under = CanvasUnder(ref->GetCanvas(), c);
    // The flush has to come before runCanvas changes, since it reads runCanvas to choose the kind
    // of entry.
    if (under != runCanvas) flush();
    runCanvas = under;
    run[key] = ref;
  }
  flush();
  // Until this point a child that completes inside its own constructor stops its climb at this
  // node, whose list is still partial. The check below then makes up for that climb.
  building_ = false;
  if (IsReady()) Completion(this);
}

// True for a node without entries, so an empty canvas completes in its constructor.
bool CanvasBatchingData::IsReady() const {
  return std::all_of(waitBatchings.begin(), waitBatchings.end(), [](const auto& w) { return w->IsReady(); });
}

void CanvasBatchingData::Completion(CanvasBatchingData* node) {
  // A node still gathering its entries completes itself once it has them all.
  while (node && !node->building_ && node->IsReady()) {
    node->Combine();
    if (!node->parentBatchingData) {
      node->SetDcStartI(0);
      return;
    }
    node = node->parentBatchingData;
  }
}

// Rebuilds the node's lists and maps from its entries in draw order. A nested node adds one entry
// to batchings and nothing to the maps, so its graphics can be looked up only in that nested node.
void CanvasBatchingData::Combine() {
  batchings.clear();
  intersectGraphics.clear();
  graphicBatchingDepth.clear();
  graphicToBatching.clear();
  for (auto& wait : waitBatchings) {
    if (auto* group = dynamic_cast<BatchingSimular*>(wait.get())) {
      for (const BatchPtr& batch : group->batchingIdxGrapList) {
        for (const auto& g : *batch) graphicToBatching[g.RawUnchecked()] = batch;
        batchings.emplace_back(batch);
      }
      // A first group's maps copy whole (linear); later ones merge in.
      if (intersectGraphics.empty())
        intersectGraphics = group->intersectGraphics;
      else
        intersectGraphics.insert(group->intersectGraphics.begin(), group->intersectGraphics.end());
      if (graphicBatchingDepth.empty())
        graphicBatchingDepth = group->graphicBatchingIdx;
      else
        graphicBatchingDepth.insert(group->graphicBatchingIdx.begin(), group->graphicBatchingIdx.end());
    } else {
      batchings.emplace_back(static_cast<CanvasBatchingData*>(wait.get()));
    }
  }
  combined_ = true;
}

int CanvasBatchingData::DCCount() const {
  int n = 0;
  for (const Entry& e : batchings) n += std::holds_alternative<BatchPtr>(e) ? 1 : std::get<1>(e)->DCCount();
  return n;
}

// Starting at 0 with a batch, a child of two batches and another batch: the first batch has index
// 0, the child starts at 1, and the last batch has index 3.
void CanvasBatchingData::SetDcStartI(int i) {
  dcStartI = i;
  int running = i;
  for (const Entry& e : batchings) {
    if (std::holds_alternative<BatchPtr>(e)) {
      ++running;
    } else {
      CanvasBatchingData* child = std::get<1>(e);
      child->SetDcStartI(running);
      running += child->DCCount();
    }
  }
}

// Finds the batch by pointer identity among this node's own entries; a nested node is skipped as a
// block of its count. A batch not found is logged and gives the index just past the last one.
int CanvasBatchingData::DcIndex(const BatchPtr& batch) const {
  int running = dcStartI;
  for (const Entry& e : batchings) {
    if (const BatchPtr* b = std::get_if<BatchPtr>(&e)) {
      if (*b == batch) return running;
      ++running;
    } else {
      running += std::get<1>(e)->DCCount();
    }
  }
  Engine::Debug::LogError("DcIndex ERROR");
  return running;
}

int CanvasBatchingData::DcIndex(const Graphic* graphic) const {
  auto it = graphicToBatching.find(graphic);
  if (it == graphicToBatching.end()) {
    Engine::Debug::LogError("Get DcIndex(Graphic) ERROR", graphic);
    return -1;
  }
  return DcIndex(it->second);
}

// False once a graphic in a batch here or in a nested node is gone. Before the first Combine there
// are no batches to go stale, so the answer is true.
bool CanvasBatchingData::Valid() const {
  if (!combined_) return true;
  for (const Entry& e : batchings) {
    if (const BatchPtr* b = std::get_if<BatchPtr>(&e)) {
      for (const auto& g : **b)
        if (!g) return false;
    } else if (!std::get<1>(e)->Valid()) {
      return false;
    }
  }
  return true;
}

}  // namespace Game
