/*
 * Works out which graphics of one canvas can be drawn together and logs the resulting batches.
 * Enabling the check gathers the drawable graphics by relative depth and puts a collector on each.
 * As meshes are rebuilt, the collectors report world rectangles, and the last awaited report
 * starts the analysis. That finds overlaps through a grid, derives a batch depth per graphic,
 * sorts into draw order and cuts the list wherever material or texture changes. The batching
 * helpers hold no state between calls.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasRenderer.h"
#include "framework/pools/ListPool.h"
#include "ui/effects/CanvasBatching.h"

namespace Game {

namespace batching {

bool Overlaps(const Engine::Rect& a, const Engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

bool SameDrawKind(const Engine::Graphic* a, const Engine::Graphic* b) {
  return a->materialForRendering() == b->materialForRendering() && a->mainTexture() == b->mainTexture();
}

bool IsDrawable(const Engine::Graphic* g) {
  if (!g || !g->IsActive()) return false;
  const Engine::CanvasRenderer* cr = g->canvasRenderer();
  if (!cr || cr->GetAlpha() <= 0) return false;
  return g->GetMaterial() && g->materialForRendering() && g->mainTexture();
}

// Rectangles are handled in index order and entered in the grid only after their own lookup, so a
// hit is always an earlier index.
std::vector<std::vector<std::size_t>> LowerOverlaps(const std::vector<Engine::Rect>& rects) {
  std::vector<std::vector<std::size_t>> out(rects.size());
  if (rects.empty()) return out;
  // Cells about the size of a typical rectangle: each rectangle lands in a few cells.
  float minX = rects[0].xMin(), minY = rects[0].yMin(), sumW = 0, sumH = 0;
  for (const Engine::Rect& r : rects) {
    minX = std::min(minX, r.xMin());
    minY = std::min(minY, r.yMin());
    sumW += r.width;
    sumH += r.height;
  }
  const float n = static_cast<float>(rects.size());
  // The floor of 1e-3 keeps the division in cellOf valid when all rectangles are points.
  const float cell = std::max({sumW / n, sumH / n, 1e-3f});
  auto cellOf = [&](float v, float origin) {
    return static_cast<long long>(std::floor((v - origin) / cell));
  };
  std::unordered_map<long long, std::vector<std::size_t>> grid;
  // Packs both cell indices into one key. Cells that happened to share a key would only add
  // candidates, since Overlaps still decides.
  auto keyOf = [](long long cx, long long cy) { return (cx << 32) ^ (cy & 0xffffffffLL); };
  // seen[j] == i means j needs no further test against i. Stamping with i avoids clearing the
  // array for each rectangle, and the initial value matches no index.
  std::vector<std::size_t> seen(rects.size(), static_cast<std::size_t>(-1));
  // A rectangle covering very many cells (a full-screen backdrop among icons) is
  // checked against everything instead of being entered in each cell.
  constexpr long long kMaxCells = 1024;
  std::vector<std::size_t> big;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const Engine::Rect& r = rects[i];
    const long long x0 = cellOf(r.xMin(), minX), x1 = cellOf(r.xMax(), minX);
    const long long y0 = cellOf(r.yMin(), minY), y1 = cellOf(r.yMax(), minY);
    std::vector<std::size_t>& hits = out[i];
    // Big rectangles are never in the grid, so later ones must test them here.
    for (std::size_t j : big)
      if (Overlaps(r, rects[j])) {
        seen[j] = i;
        hits.push_back(j);
      }
    // A span of 40 by 30 cells is 1200, above the limit, so that rectangle goes to the big list
    // and skips the grid.
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCells) {
      // Hits from the big list are already recorded and stamped; testing seen keeps them from
      // being listed twice.
      for (std::size_t j = 0; j < i; ++j)
        if (seen[j] != i && Overlaps(r, rects[j])) hits.push_back(j);
      std::sort(hits.begin(), hits.end(), std::greater<>());
      big.push_back(i);
      continue;
    }
    for (long long cx = x0; cx <= x1; ++cx)
      for (long long cy = y0; cy <= y1; ++cy) {
        auto it = grid.find(keyOf(cx, cy));
        if (it == grid.end()) continue;
        for (std::size_t j : it->second) {
          if (seen[j] == i) continue;
          // Stamped before the test, so a pair sharing several cells is tested once whatever the
          // outcome.
          seen[j] = i;
          if (Overlaps(r, rects[j])) hits.push_back(j);
        }
      }
    // Candidates arrive in cell order; the sort restores nearest first.
    std::sort(hits.begin(), hits.end(), std::greater<>());
    for (long long cx = x0; cx <= x1; ++cx)
      for (long long cy = y0; cy <= y1; ++cy) grid[keyOf(cx, cy)].push_back(i);
  }
  return out;
}

namespace {
int IdOf(const Engine::Object* o) { return o ? o->GetInstanceID() : 0; }
}  // namespace

DrawItem MakeDrawItem(Engine::Graphic* g, int key, const Engine::Rect& rect) {
  DrawItem d;
  d.graphic = g;
  d.key = key;
  d.rect = rect;
  d.material = g->materialForRendering();
  d.texture = g->mainTexture();
  d.materialId = IdOf(d.material);
  d.textureId = IdOf(d.texture);
  return d;
}

void SortForDraw(std::vector<DrawItem>& items) {
  // std::sort is not stable, so the key settles ties and makes the order repeatable.
  std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    return std::tie(a.depth, a.materialId, a.textureId, a.key) <
           std::tie(b.depth, b.materialId, b.textureId, b.key);
  });
}

namespace {
// Compares instead of subtracting, as the difference of two ids could overflow.
int Sign(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }
}  // namespace

// Must keep the same criteria as SortForDraw. It reads material and texture from the graphics at
// the time of the call, not from a stored DrawItem.
int CompareForDraw(const Engine::Graphic* a, const Engine::Graphic* b, int depthA, int depthB, int keyA,
                   int keyB) {
  if (depthA != depthB) return Sign(depthA, depthB);
  const int ma = IdOf(a->materialForRendering()), mb = IdOf(b->materialForRendering());
  if (ma != mb) return Sign(ma, mb);
  const int ta = IdOf(a->mainTexture()), tb = IdOf(b->mainTexture());
  if (ta != tb) return Sign(ta, tb);
  return Sign(keyA, keyB);
}

}  // namespace batching

namespace {

template <class Map>
int ValueOr0(const Map& m, const Engine::Graphic* g) {
  auto it = m.find(g);
  return it == m.end() ? 0 : it->second;
}

}  // namespace

// --- the rectangle collector ---

UIGraphicRectCollector::UIGraphicRectCollector() {
  // A diagnostic's helper: never part of what a scene or build saves.
  SetHideFlags(Engine::HideFlags::DontSave);
}

// Only reads the mesh: takes its bounds in local space, then the axis-aligned world box around the
// transformed corners.
void UIGraphicRectCollector::ModifyMesh(Engine::VertexHelper& vh) {
  auto stream = ListPool<Engine::UIVertex>::Get();
  vh.GetUIVertexStream(*stream);
  Engine::Rect local;
  if (!stream->empty()) {
    float x0 = (*stream)[0].position.x, y0 = (*stream)[0].position.y, x1 = x0, y1 = y0;
    for (const Engine::UIVertex& v : *stream) {
      x0 = std::min(x0, v.position.x);
      x1 = std::max(x1, v.position.x);
      y0 = std::min(y0, v.position.y);
      y1 = std::max(y1, v.position.y);
    }
    local = {x0, y0, x1 - x0, y1 - y0};
  }
  // Released before the early return below, so the list goes back to the pool on either path.
  ListPool<Engine::UIVertex>::Release(stream);

  Engine::Graphic* g = graphic();
  if (!g) return;
  const Engine::Transform* t = g->transform();
  // All four corners are needed because of rotation: a 2 by 2 square turned 45 degrees in the
  // plane needs a box about 2.83 wide.
  const Engine::Vector3 corners[4] = {
      t->TransformPoint({local.xMin(), local.yMin(), 0}), t->TransformPoint({local.xMax(), local.yMin(), 0}),
      t->TransformPoint({local.xMax(), local.yMax(), 0}), t->TransformPoint({local.xMin(), local.yMax(), 0})};
  float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  for (const auto& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  const Engine::Rect world{x0, y0, x1 - x0, y1 - y0};
  // Either receiver may drop the other's last link to this collector: read both first.
  CanvasBatchingInfo* info = canvasBatchingInfo;
  CanvasBatchingData::BatchingSimular* simular = batchingSimular;
  destroyFlag = true;
  reportedFrame_ = Engine::Time::FrameCount();
  if (info) info->SetRect(g, world);
  if (simular) simular->SetRect(g, world);
}

void UIGraphicRectCollector::LateUpdate() {
  // A report in frame 10 leads to removal in frame 11 at the earliest; another mesh rebuild before
  // then moves reportedFrame_ on and delays it.
  if (destroyFlag && Engine::Time::FrameCount() > reportedFrame_) Destroy(this);
}

void UIGraphicRectCollector::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UIGraphicRectCollector>("Game.UIGraphicRectCollector")
      .Field("destroyFlag", &UIGraphicRectCollector::destroyFlag);
}

// --- the single-canvas check ---

int CanvasBatchingInfo::BatchingGraphicCompare::Compare(const Engine::Graphic* a,
                                                        const Engine::Graphic* b) const {
  return batching::CompareForDraw(a, b, ValueOr0(depths, a), ValueOr0(depths, b), ValueOr0(keys, a),
                                  ValueOr0(keys, b));
}

// graphicSet holds the graphics still awaited. Dead handles are skipped, and a graphic listed
// under two keys gets one collector. Collectors keep a raw pointer to this object, so it must stay
// at its address.
CanvasBatchingInfo::CanvasBatchingInfo(batching::GraphicMap graphics)
    : depthSortedGraphics(std::move(graphics)) {
  for (auto& [key, ref] : depthSortedGraphics) {
    Engine::Graphic* g = ref.Get();
    if (!g || !graphicSet.insert(g).second) continue;
    auto* collector = g->gameObject()->AddComponent<UIGraphicRectCollector>();
    collector->SetCanvasBatchingInfo(this);
    collectors_.emplace_back(collector);
  }
}

// Clears only links that still point here; collectors already destroyed resolve to null.
CanvasBatchingInfo::~CanvasBatchingInfo() {
  for (auto& ref : collectors_)
    if (UIGraphicRectCollector* c = ref.Get(); c && c->canvasBatchingInfo == this)
      c->canvasBatchingInfo = nullptr;
}

void CanvasBatchingInfo::SetRect(Engine::Graphic* graphic, const Engine::Rect& worldRect) {
  // Only the first report of an awaited graphic counts; repeats and unknown graphics are ignored.
  if (graphicSet.erase(graphic) == 0) return;
  if (worldRect.width == 0 || worldRect.height == 0) {
    // A graphic without area leaves the analysis. The loop must stop after the erase, which
    // invalidates the iterator.
    for (auto it = depthSortedGraphics.begin(); it != depthSortedGraphics.end(); ++it)
      if (it->second.RawUnchecked() == graphic) {
        depthSortedGraphics.erase(it);
        break;
      }
  } else {
    worldRects[graphic] = worldRect;
  }
  if (graphicSet.empty()) batchingDepthInfo();
}

// The map iterates by ascending key, which gives LowerOverlaps the depth order it relies on.
// Graphics that died or have no rectangle are left out.
void CanvasBatchingInfo::batchingDepthInfo() {
  compare_ = {};
  batches_.clear();
  std::vector<batching::DrawItem> items;
  for (auto& [key, ref] : depthSortedGraphics)
    if (Engine::Graphic* g = ref.Get())
      if (auto r = worldRects.find(g); r != worldRects.end())
        items.push_back(batching::MakeDrawItem(g, key, r->second));

  std::vector<Engine::Rect> rects;
  rects.reserve(items.size());
  for (const auto& d : items) rects.push_back(d.rect);
  const auto below = batching::LowerOverlaps(rects);
  // Lower items already have their final depth when i is reached. Say A is an icon at depth 0 and
  // text B overlaps it: B gets 1. An icon C of A's kind over B gets 2, but over A alone it stays
  // at 0 and can join A's batch.
  for (std::size_t i = 0; i < items.size(); ++i) {
    int depth = 0;
    for (std::size_t j : below[i])
      depth = std::max(depth, items[i].SameDrawKind(items[j]) ? items[j].depth : items[j].depth + 1);
    items[i].depth = depth;
    compare_.depths[items[i].graphic] = depth;
    compare_.keys[items[i].graphic] = items[i].key;
  }

  batching::SortForDraw(items);
  // Only neighbours in draw order are compared, so a batch may span depths: kinds X at 0, Y at 0
  // and Y at 1 give two batches, X and then both Y.
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i == 0 || !items[i - 1].SameDrawKind(items[i])) batches_.emplace_back();
    batches_.back().push_back(items[i].graphic);
  }
  completed_ = true;

  for (std::size_t b = 0; b < batches_.size(); ++b) {
    Engine::Debug::LogError("===========BatchingIndex-[[" + std::to_string(b) + "]]===BEGIN=============");
    for (std::size_t i = 0; i < batches_[b].size(); ++i)
      Engine::Debug::LogError("idx==" + std::to_string(i) + "||NAME=" + batches_[b][i]->gameObject()->Name(),
                              batches_[b][i]);
  }
}

// --- the component ---

void UIBatchingDepthCheck::OnEnable() {
  Engine::Graphic* own = GetComponent<Engine::Graphic>();
  Engine::Canvas* canvas = own ? own->GetCanvas() : nullptr;
  if (!canvas) {
    Engine::Debug::LogError("UIBatchingDepthCheck: no canvas for the graphic of " + gameObject()->Name());
    return;
  }
  batching::GraphicMap map;
  for (Engine::Graphic* g : canvas->gameObject()->GetComponentsInChildren<Engine::Graphic>()) {
    // The child search also returns graphics of nested canvases; comparing GetCanvas keeps only
    // those this canvas draws itself.
    if (g->GetCanvas() != canvas || !batching::IsDrawable(g)) continue;
    map[g->canvasRenderer()->relativeDepth()] = g;
  }
  // On a repeated enable the new analysis is built first, then the old one is destroyed and
  // detaches its remaining collectors.
  batchingInfo = std::make_unique<CanvasBatchingInfo>(std::move(map));
}

void UIBatchingDepthCheck::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UIBatchingDepthCheck>("Game.UIBatchingDepthCheck");
}

}  // namespace Game
