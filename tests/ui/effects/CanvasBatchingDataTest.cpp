// The canvas-tree batching simulation: depths decided by the nearest overlap, masks
// splitting batches, nested canvases numbered in drawing order, the transforms whose z
// spoils batching, and the answers for batches and graphics it does not know.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectMask2D.h"
#include "tests/ui/effects/BatchingFixture.h"
#include "ui/effects/CanvasBatching.h"

namespace Game {
namespace {

using Engine::Console;
using Engine::Graphic;
using Engine::LogType;
using Batch = CanvasBatchingData::Batch;
using BatchPtr = CanvasBatchingData::BatchPtr;

// Builds small canvases of overlapping images and checks how CanvasBatchingData groups them into
// draw calls. Simulate steps a frame so the graphics are drawn, builds the data for the root
// canvas or a given one, then steps again, because the rectangles the grouping depends on arrive a
// frame later. Depths and Entries flatten the result into plain vectors, so a test can compare a
// whole tree in one line. Depths come from overlap and material, and entries are numbered in
// drawing order across nested canvases.
class CanvasBatchingDataTest : public Testing::BatchingFixture {
 protected:
  // Builds the tree once the graphics are drawn and lets the rectangles come in.
  std::unique_ptr<CanvasBatchingData> Simulate(Engine::Canvas* c = nullptr) {
    Frame();
    auto data = std::make_unique<CanvasBatchingData>(c ? c : canvas);
    Frame();
    return data;
  }
  static std::vector<int> Depths(const CanvasBatchingData& d, const std::vector<Graphic*>& gs) {
    std::vector<int> out;
    for (auto* g : gs) {
      auto it = d.GraphicBatchingDepth().find(g);
      // A graphic without a recorded depth reads as -1, which no real depth uses, so a missing
      // graphic shows up in the comparison instead of being inserted or skipped.
      out.push_back(it == d.GraphicBatchingDepth().end() ? -1 : it->second);
    }
    return out;
  }
  // Each entry as the names of its graphics, or "<child>".
  static std::vector<std::string> Entries(const CanvasBatchingData& d) {
    std::vector<std::string> out;
    for (const auto& e : d.Batchings()) {
      // An entry is either a batch of graphics or a pointer to the data of a nested canvas; the
      // variant's type tells them apart.
      if (const BatchPtr* b = std::get_if<BatchPtr>(&e)) {
        std::string s;
        for (const auto& g : **b) s += (s.empty() ? "" : ",") + g->gameObject()->Name();
        out.push_back(s);
      } else {
        out.push_back("<child>");
      }
    }
    return out;
  }
};

// Images are 100 wide and centred on x, so A spans -50..50 and B 10..110. With C at 80 (30..130)
// the nearest image beneath is B, whose material differs, so C gets depth 1 + 1 = 2. With C at -40
// (-90..10) it meets B only at the edge x = 10, which is no overlap; A decides, shares material M,
// and C joins it at depth 0.
TEST_F(CanvasBatchingDataTest, TheNearestOverlapDecidesTheDepth) {
  struct Case {
    const char* name;
    float cx;  // where C (material M) sits: over B only, or over A only
    std::vector<int> depths;
    std::vector<std::string> batches;
  };
  const Case cases[] = {
      {"C over B", 80, {0, 1, 2}, {"A", "B", "C"}},
      {"C over A", -40, {0, 1, 0}, {"A,C", "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets the world for each case, as the rows share one test body and leftover images would
    // join the next canvas.
    SetUp();
    auto* a = Img("A", M, 0);
    auto* b = Img("B", N, 60);
    auto* cc = Img("C", M, c.cx);
    auto data = Simulate();
    ASSERT_TRUE(data->IsReady());
    EXPECT_EQ(Depths(*data, {a, b, cc}), c.depths);
    EXPECT_EQ(Entries(*data), c.batches);
    // Without nested canvases each entry is one draw call, so a batch's number equals its position
    // in the list.
    for (std::size_t i = 0; i < c.batches.size(); ++i)
      EXPECT_EQ(data->DcIndex(std::get<BatchPtr>(data->Batchings()[i])), static_cast<int>(i));
  }
}

// Q overlaps P with another material and gets depth 1. T overlaps P alone, since Q starts at y =
// 90 and T ends at 80, and shares its material, so it stays at 0. g lies over both T and Q; T was
// drawn last and has g's material, so g takes depth 0 although Q beneath it has depth 1.
TEST_F(CanvasBatchingDataTest, ADeeperOverlapDoesNotCountWhenANearerOneDecides) {
  // Spans as x0..x1, y0..y1: P 0..100, 0..100; Q 0..200, 90..200; T 90..200, 0..80;
  // g 110..200, 70..150.
  auto box = [this](const char* name, const std::shared_ptr<Engine::Material>& m, float x0, float x1,
                    float y0, float y1) {
    // The position is the middle of the span, so the image keeps its default centred pivot and the
    // size alone sets the edges.
    auto* img = Img(name, m, (x0 + x1) / 2, (y0 + y1) / 2);
    img->rectTransform()->SetSizeDelta({x1 - x0, y1 - y0});
    return img;
  };
  auto* p = box("P", M, 0, 100, 0, 100);
  auto* q = box("Q", N, 0, 200, 90, 200);
  auto* t = box("T", M, 90, 200, 0, 80);
  auto* g = box("g", M, 110, 200, 70, 150);
  auto data = Simulate();
  EXPECT_EQ(Depths(*data, {p, q, t, g}), (std::vector<int>{0, 1, 0, 0}));
  // Overlaps are listed nearest first, in reverse drawing order. P is drawn first and has nothing
  // beneath it, so it has no entry at all.
  EXPECT_EQ(data->IntersectGraphics().at(g), (std::vector<Graphic*>{t, q}));
  EXPECT_FALSE(data->IntersectGraphics().count(p));
}

// x and y use the same material and lie 400 apart, so nothing but the mask can keep them in
// separate batches; without masks they merge.
TEST_F(CanvasBatchingDataTest, DifferentMasksNeverShareABatch) {
  struct Case {
    const char* name;
    bool masked;
    std::vector<std::string> batches;
  };
  const Case cases[] = {{"one mask each", true, {"x", "y"}}, {"no masks", false, {"x,y"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Engine::GameObject* left = Node("left", nullptr, -200);
    Engine::GameObject* right = Node("right", nullptr, 200);
    if (c.masked) {
      left->AddComponent<Engine::RectMask2D>();
      right->AddComponent<Engine::RectMask2D>();
    }
    Img("x", M, 0, 0, left);
    Img("y", M, 0, 0, right);
    auto data = Simulate();
    EXPECT_EQ(Entries(*data), c.batches);
  }
}

// The nested canvas takes its place between its siblings: o1 to o3 are draw call 0, sub holds 1
// and 2, and o4 with o5 is 3, four in all. o4 cannot join o1 to o3 despite the shared material,
// because the child entry stands between them.
TEST_F(CanvasBatchingDataTest, ANestedCanvasIsOneEntryNumberedInDrawingOrder) {
  Img("o1", M, -300);
  Img("o2", M, -200);
  Img("o3", M, -100);
  Engine::GameObject* sub = SubCanvas("sub");
  Img("s1", M, 0, 0, sub);
  Img("s2", N, 0, 0, sub);  // over s1: a second draw call
  Img("o4", M, 100);
  auto* o5 = Img("o5", M, 200);
  // Neither a canvas that overrides sorting nor what it holds is part of the tree.
  Engine::GameObject* own = SubCanvas("own", true);
  auto* apart = Img("apart", M, 0, 0, own);
  auto data = Simulate();
  ASSERT_TRUE(data->IsReady());
  EXPECT_EQ(Entries(*data), (std::vector<std::string>{"o1,o2,o3", "<child>", "o4,o5"}));
  EXPECT_EQ(data->DCCount(), 4);
  auto* child = std::get<CanvasBatchingData*>(data->Batchings()[1]);
  EXPECT_EQ(child->Canvas(), sub->GetComponent<Engine::Canvas>());
  EXPECT_EQ(child->DcStartI(), 1);
  EXPECT_EQ(child->DCCount(), 2);
  EXPECT_EQ(data->DcIndex(o5), 3);
  // The second child of sub is s2. Numbers in a nested canvas count from the start of the whole
  // tree: start 1 plus local position 1 gives 2.
  EXPECT_EQ(child->DcIndex(sub->transform()->Children()[1]->gameObject()->GetComponent<Engine::Image>()), 2);
  EXPECT_FALSE(apart->gameObject()->GetComponent<UIGraphicRectCollector>());
}

TEST_F(CanvasBatchingDataTest, UnknownBatchesAndGraphicsAreLoggedErrors) {
  auto* a = Img("a", M, 0);
  Img("b", N, 0);
  auto data = Simulate();
  ASSERT_EQ(data->DCCount(), 2);
  // Drops earlier log lines, so the counts below cover the lookups alone.
  Console::Clear();
  EXPECT_EQ(data->DcIndex(std::make_shared<Batch>()), 2);  // the number after the last entry
  EXPECT_EQ(Console::Count(LogType::Error, "DcIndex ERROR"), 1u);
  // Added after the data was built, so the simulation has no record of it; the error carries the
  // graphic's id as its context.
  auto* stranger = Img("stranger", M, 300);
  EXPECT_EQ(data->DcIndex(stranger), -1);
  EXPECT_EQ(Console::Count(LogType::Error, "Get DcIndex(Graphic) ERROR"), 1u);
  EXPECT_EQ(Console::Lines().back().contextId, stranger->GetInstanceID());

  EXPECT_TRUE(data->Valid());
  // Immediate destruction takes effect without a frame step, so the data has to notice the lost
  // graphic when Valid is asked.
  Engine::Object::DestroyImmediate(a->gameObject());
  EXPECT_FALSE(data->Valid());
}

// Built directly, without stepping a frame: with no graphics there is no rectangle to wait for.
TEST_F(CanvasBatchingDataTest, AnEmptyCanvasIsReadyAtOnce) {
  auto data = std::make_unique<CanvasBatchingData>(canvas);
  EXPECT_TRUE(data->IsReady());
  EXPECT_TRUE(data->Combined());
  EXPECT_EQ(data->DCCount(), 0);
}

// The z values sit on panel and lifted, and their images have z = 0 relative to them, so the
// parents are collected and the images are not. lifted belongs to the nested canvas but is
// reported by the top node, while the child's own set stays empty.
TEST_F(CanvasBatchingDataTest, TheTopNodeCollectsTransformsThatLeaveTheCanvasPlane) {
  Engine::GameObject* panel = Node("panel", nullptr, 0, 0, 5);
  Img("p1", M, -100, 0, panel);
  Img("p2", M, 100, 0, panel);
  Img("flat", M, 300);
  Engine::GameObject* sub = SubCanvas("sub");
  Engine::GameObject* lifted = Node("lifted", sub, 0, 0, 2);
  Img("s1", N, 0, 0, lifted);
  auto data = Simulate();
  EXPECT_EQ(data->ZInvalidTrans(), (std::set<Engine::Transform*>{panel->transform(), lifted->transform()}));
  auto* child = std::get<CanvasBatchingData*>(data->Batchings().back());
  EXPECT_TRUE(child->ZInvalidTrans().empty());
}

// Until the rectangle of a arrives there are no entries and the count is 0, so callers have to
// check IsReady before reading results. One more frame completes it.
TEST_F(CanvasBatchingDataTest, AGroupWaitsForEveryRectangle) {
  auto* a = Img("a", M, 0);
  Frame();
  auto data = std::make_unique<CanvasBatchingData>(canvas);
  EXPECT_FALSE(data->IsReady());
  EXPECT_TRUE(data->Batchings().empty());
  EXPECT_EQ(data->DCCount(), 0);
  Frame();
  EXPECT_TRUE(data->IsReady());
  (void)a;
}

}  // namespace
}  // namespace Game
