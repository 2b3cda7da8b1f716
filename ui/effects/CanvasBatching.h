#pragma once
// Draw-call diagnostics of the UI. The toolkit draws a canvas's graphics in batches:
// graphics sharing material and texture draw together unless a graphic of another kind
// lies between them in depth and overlaps them on screen.
//
// - UIGraphicRectCollector: a short-lived mesh effect. On the next rebuild of its
//   graphic's mesh it measures the graphic's world rectangle, reports it to its
//   receivers, and removes itself in the late update of a later frame.
// - CanvasBatchingInfo (with UIBatchingDepthCheck, which starts one for the canvas of
//   its object's graphic when enabled): one canvas, its own graphics only; a graphic's
//   depth is decided by every overlapping graphic below it (the largest depth wins).
//   The batches go to the error log.
// - CanvasBatchingData: a whole canvas tree, nested canvases that do not override
//   sorting included, as nodes holding, in depth order, simulation groups for the runs
//   of graphics a canvas draws itself and child nodes for its nested canvases. Here the
//   nearest overlapping graphic below decides a depth, and graphics under different
//   rectangular masks never share a batch. The top node numbers every draw call.
//
// A receiver that goes away detaches its collectors, so a late report reaches nothing;
// graphics are held as weak handles. Main thread only.

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <variant>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Geometry.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Game {

class UIGraphicRectCollector;

namespace batching {
using GraphicMap = std::map<int, Engine::Ref<Engine::Graphic>>;
// Overlap of two world rectangles; sharing an edge is no overlap.
bool Overlaps(const Engine::Rect& a, const Engine::Rect& b);
// Same material for rendering and same main texture.
bool SameDrawKind(const Engine::Graphic* a, const Engine::Graphic* b);
// Active and enabled, drawn with some alpha, with a material, a material for rendering
// and a main texture (what a draw needs at all).
bool IsDrawable(const Engine::Graphic* g);
// For each rectangle, in the given (depth) order, the indices of the rectangles before
// it that overlap it, nearest (highest index) first. A uniform grid keeps the work near
// the number of rectangles plus the overlaps, not their square.
std::vector<std::vector<std::size_t>> LowerOverlaps(const std::vector<Engine::Rect>& rects);
// One graphic under analysis, with what its draw is told apart by read once.
struct DrawItem {
  Engine::Graphic* graphic = nullptr;
  int key = 0;
  Engine::Rect rect;
  const Engine::Object* material = nullptr;
  const Engine::Object* texture = nullptr;
  int materialId = 0;
  int textureId = 0;
  const void* mask = nullptr;  // the nearest rectangular mask, where it matters
  int depth = 0;
  bool SameDrawKind(const DrawItem& o) const { return material == o.material && texture == o.texture; }
};
DrawItem MakeDrawItem(Engine::Graphic* g, int key, const Engine::Rect& rect);
// Into the toolkit's draw order: ascending depth, then material id, texture id and key.
void SortForDraw(std::vector<DrawItem>& items);
// Ascending batch depth, then material id, texture id and key: the toolkit's draw order.
int CompareForDraw(const Engine::Graphic* a, const Engine::Graphic* b, int depthA, int depthB, int keyA,
                   int keyB);
}  // namespace batching

class CanvasBatchingInfo {
 public:
  class BatchingGraphicCompare {
   public:
    // Negative when a draws before b, positive after, 0 for the same graphic.
    int Compare(const Engine::Graphic* a, const Engine::Graphic* b) const;
    std::map<const Engine::Graphic*, int> depths;
    std::map<const Engine::Graphic*, int> keys;
  };

  explicit CanvasBatchingInfo(batching::GraphicMap graphics);
  ~CanvasBatchingInfo();
  CanvasBatchingInfo(const CanvasBatchingInfo&) = delete;
  CanvasBatchingInfo& operator=(const CanvasBatchingInfo&) = delete;

  void SetRect(Engine::Graphic* graphic, const Engine::Rect& worldRect);
  void batchingDepthInfo();

  // Once computed: each graphic's batch depth and the batches in drawing order.
  bool Completed() const { return completed_; }
  const std::map<const Engine::Graphic*, int>& BatchDepths() const { return compare_.depths; }
  const std::vector<std::vector<Engine::Graphic*>>& Batches() const { return batches_; }

  batching::GraphicMap depthSortedGraphics;
  std::map<const Engine::Graphic*, Engine::Rect> worldRects;
  std::set<const Engine::Graphic*> graphicSet;

 private:
  BatchingGraphicCompare compare_;
  std::vector<Engine::Ref<UIGraphicRectCollector>> collectors_;
  std::vector<std::vector<Engine::Graphic*>> batches_;
  bool completed_ = false;
};

class UIBatchingDepthCheck : public Engine::MonoBehaviour {
 public:
  void OnEnable() override;
  static void RegisterComponentType();

  std::unique_ptr<CanvasBatchingInfo> batchingInfo;
};

class ICanvasBatchingReady {
 public:
  virtual ~ICanvasBatchingReady() = default;
  virtual bool IsReady() const = 0;
};

class CanvasBatchingData : public ICanvasBatchingReady {
 public:
  using Batch = std::vector<Engine::Ref<Engine::Graphic>>;
  using BatchPtr = std::shared_ptr<Batch>;
  // A draw-call entry: one batch, or a nested canvas's node.
  using Entry = std::variant<BatchPtr, CanvasBatchingData*>;

  class BatchingSimular : public ICanvasBatchingReady {
   public:
    class BatchingGraphicCompare {
     public:
      int Compare(const Engine::Graphic* a, const Engine::Graphic* b) const;
      std::map<const Engine::Graphic*, int> depths;
      std::map<const Engine::Graphic*, int> keys;
    };

    BatchingSimular(batching::GraphicMap graphics, CanvasBatchingData* owner);
    ~BatchingSimular() override;
    BatchingSimular(const BatchingSimular&) = delete;
    BatchingSimular& operator=(const BatchingSimular&) = delete;

    void SetRect(Engine::Graphic* graphic, const Engine::Rect& worldRect);
    bool IsReady() const override { return isReady; }

    const std::vector<BatchPtr>& OutpuData() const { return batchingIdxGrapList; }
    const std::map<const Engine::Graphic*, std::vector<Engine::Graphic*>>& IntersectGraphics() const {
      return intersectGraphics;
    }
    const std::map<const Engine::Graphic*, int>& GraphicBatchingIdx() const { return graphicBatchingIdx; }

    batching::GraphicMap depthSortedGraphics;
    std::map<const Engine::Graphic*, Engine::Rect> worldRects;
    std::set<const Engine::Graphic*> graphicSet;
    CanvasBatchingData* batchingData = nullptr;
    bool isReady = false;
    std::vector<BatchPtr> batchingIdxGrapList;
    std::map<const Engine::Graphic*, std::vector<Engine::Graphic*>> intersectGraphics;
    std::map<const Engine::Graphic*, int> graphicBatchingIdx;

    // Computes depths and batches from the reported rectangles, then tells the node.
    // Runs by itself when the last rectangle comes in; running it again recomputes.
    void Analyse();

   private:
    BatchingGraphicCompare compare_;
    std::vector<Engine::Ref<UIGraphicRectCollector>> collectors_;
  };

  // Builds the node and its subtree and starts the measurements; a tool passes no parent.
  explicit CanvasBatchingData(Engine::Canvas* canvas, CanvasBatchingData* parent = nullptr);
  CanvasBatchingData(const CanvasBatchingData&) = delete;
  CanvasBatchingData& operator=(const CanvasBatchingData&) = delete;

  bool IsReady() const override;
  int DCCount() const;
  void SetDcStartI(int i);
  int DcIndex(const BatchPtr& batch) const;
  int DcIndex(const Engine::Graphic* graphic) const;
  bool Valid() const;

  Engine::Canvas* Canvas() const { return canvas.Get(); }
  // Empty before the first combination.
  const std::vector<Entry>& Batchings() const { return batchings; }
  const std::map<const Engine::Graphic*, std::vector<Engine::Graphic*>>& IntersectGraphics() const {
    return intersectGraphics;
  }
  const std::map<const Engine::Graphic*, int>& GraphicBatchingDepth() const { return graphicBatchingDepth; }
  const std::set<Engine::Transform*>& ZInvalidTrans() const { return zInvalidTrans; }
  int DcStartI() const { return dcStartI; }
  bool Combined() const { return combined_; }

  Engine::Ref<Engine::Canvas> canvas;
  std::vector<Entry> batchings;
  std::map<const Engine::Graphic*, std::vector<Engine::Graphic*>> intersectGraphics;
  std::map<const Engine::Graphic*, BatchPtr> graphicToBatching;
  std::vector<std::unique_ptr<ICanvasBatchingReady>> waitBatchings;
  CanvasBatchingData* parentBatchingData = nullptr;
  std::map<const Engine::Graphic*, int> graphicBatchingDepth;
  std::set<Engine::Transform*> zInvalidTrans;
  int dcStartI = 0;

 private:
  friend class BatchingSimular;
  static void Completion(CanvasBatchingData* node);
  void Combine();
  bool building_ = true;
  bool combined_ = false;
};

class UIGraphicRectCollector : public Engine::BaseMeshEffect {
 public:
  UIGraphicRectCollector();

  void SetCanvasBatchingInfo(CanvasBatchingInfo* info) { canvasBatchingInfo = info; }
  void SetCanvasBatchingSimular(CanvasBatchingData::BatchingSimular* simular) { batchingSimular = simular; }

  void ModifyMesh(Engine::VertexHelper& vh) override;
  using Engine::BaseMeshEffect::ModifyMesh;
  void LateUpdate() override;

  static void RegisterComponentType();

  CanvasBatchingInfo* canvasBatchingInfo = nullptr;
  CanvasBatchingData::BatchingSimular* batchingSimular = nullptr;
  bool destroyFlag = false;

 private:
  int reportedFrame_ = -1;
};

}  // namespace Game
