// The single-canvas batching check: which graphics it takes, the depths and batches it
// predicts, and the log it writes once every rectangle has come in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasRenderer.h"
#include "tests/ui/effects/BatchingFixture.h"
#include "ui/effects/CanvasBatching.h"

namespace Game {
namespace {

using Engine::Console;
using Engine::LogType;

std::vector<std::string> ErrorLines() {
  std::vector<std::string> out;
  for (const auto& l : Console::Lines())
    if (l.type == LogType::Error) out.push_back(l.text);
  return out;
}

class BatchingDepthCheckTest : public Testing::BatchingFixture {
 protected:
  // Starts a check from the first image's object and lets the rectangles come in.
  CanvasBatchingInfo* Check(Engine::Image* on) {
    Frame();
    Console::Clear();
    auto* check = on->gameObject()->AddComponent<UIBatchingDepthCheck>();
    Frame();
    return check->batchingInfo.get();
  }
  std::vector<int> Depths(CanvasBatchingInfo* info, const std::vector<Engine::Image*>& imgs) {
    std::vector<int> out;
    for (auto* i : imgs) {
      auto it = info->BatchDepths().find(i);
      out.push_back(it == info->BatchDepths().end() ? -1 : it->second);
    }
    return out;
  }
};

TEST_F(BatchingDepthCheckTest, OverlapsOfOtherKindsRaiseTheDepthAndEachBatchIsLogged) {
  struct Case {
    const char* name;
    float x1, x2;  // positions of the second (material B) and third (material A) image
    std::vector<int> depths;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"stacked A B A",
       0,
       0,
       {0, 1, 2},
       {"===========BatchingIndex-[[0]]===BEGIN=============", "idx==0||NAME=a0",
        "===========BatchingIndex-[[1]]===BEGIN=============", "idx==0||NAME=b1",
        "===========BatchingIndex-[[2]]===BEGIN=============", "idx==0||NAME=a2"}},
      {"B apart from both A",
       300,
       150,
       {0, 0, 0},
       {"===========BatchingIndex-[[0]]===BEGIN=============", "idx==0||NAME=a0", "idx==1||NAME=a2",
        "===========BatchingIndex-[[1]]===BEGIN=============", "idx==0||NAME=b1"}},
      // Touching edges are no overlap.
      {"B touching the first A",
       100,
       0,
       {0, 0, 0},
       {"===========BatchingIndex-[[0]]===BEGIN=============", "idx==0||NAME=a0", "idx==1||NAME=a2",
        "===========BatchingIndex-[[1]]===BEGIN=============", "idx==0||NAME=b1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    auto* a0 = Img("a0", M, 0);
    auto* b1 = Img("b1", N, c.x1);
    auto* a2 = Img("a2", M, c.x2);
    // Material M was made first, so it sorts first at equal depth.
    CanvasBatchingInfo* info = Check(a0);
    ASSERT_TRUE(info && info->Completed());
    EXPECT_EQ(Depths(info, {a0, b1, a2}), c.depths);
    EXPECT_EQ(ErrorLines(), c.log);
    EXPECT_EQ(Console::Count(LogType::Error), c.log.size());
    for (const auto& line : Console::Lines())  // each graphic's line is about that graphic
      if (line.text == "idx==0||NAME=b1") {
        EXPECT_EQ(line.contextId, b1->GetInstanceID());
      }
  }
}

TEST_F(BatchingDepthCheckTest, OnlyDrawnGraphicsOfTheCanvasItselfTakePart) {
  auto* kept = Img("kept", M, 0);
  auto* faded = Img("faded", M, 200);
  auto* bare = Img("bare", M, 400);
  bare->SetSprite(nullptr);  // no main texture
  Engine::GameObject* sub = SubCanvas("sub");
  auto* nested = Img("nested", M, 0, 0, sub);
  auto* flat = Img("flat", M, 0, 200);
  flat->rectTransform()->SetSizeDelta({0, 100});
  Frame();
  faded->canvasRenderer()->SetAlpha(0);
  CanvasBatchingInfo* info = Check(kept);
  ASSERT_TRUE(info->Completed());
  EXPECT_EQ(info->BatchDepths().size(), 1u);  // the flat one was measured, then dropped
  EXPECT_TRUE(info->BatchDepths().count(kept));
  EXPECT_FALSE(nested->gameObject()->GetComponent<UIGraphicRectCollector>());
  EXPECT_EQ(ErrorLines(), (std::vector<std::string>{"===========BatchingIndex-[[0]]===BEGIN=============",
                                                    "idx==0||NAME=kept"}));
  // The collectors go a frame after reporting.
  EXPECT_TRUE(kept->gameObject()->GetComponent<UIGraphicRectCollector>());
  Frame();
  EXPECT_FALSE(kept->gameObject()->GetComponent<UIGraphicRectCollector>());
}

TEST_F(BatchingDepthCheckTest, ACheckWithoutGraphicsOrCanvasNeverLogsABatch) {
  // Every graphic is faded out: no collector, the check waits for ever.
  auto* only = Img("only", M, 0);
  Frame();
  only->canvasRenderer()->SetAlpha(0);
  CanvasBatchingInfo* info = Check(only);
  Frame();
  EXPECT_FALSE(info->Completed());
  EXPECT_FALSE(only->gameObject()->GetComponent<UIGraphicRectCollector>());
  EXPECT_EQ(Console::Count(LogType::Error), 0u);

  // A check on an object whose graphic has no canvas starts nothing and says why.
  Engine::GameObject* loose = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("loose");
  loose->AddComponent<Engine::Image>();
  auto* check = loose->AddComponent<UIBatchingDepthCheck>();
  EXPECT_FALSE(check->batchingInfo);
  EXPECT_EQ(Console::Count(LogType::Error, "UIBatchingDepthCheck: no canvas for the graphic of loose"), 1u);
}

TEST_F(BatchingDepthCheckTest, ALateOrRepeatedReportIsIgnored) {
  auto* a = Img("a", M, 0);
  CanvasBatchingInfo* info = Check(a);
  ASSERT_TRUE(info->Completed());
  const std::size_t lines = Console::Lines().size();
  info->SetRect(a, {0, 0, 10, 10});
  info->SetRect(Img("stranger", M, 0), {0, 0, 10, 10});
  EXPECT_EQ(Console::Lines().size(), lines);
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

TEST(LowerOverlapsTest, FindsEveryLowerOverlapNearestFirstWhateverTheSizes) {
  // A backdrop far larger than the rest, icons on a grid, one icon over two others.
  std::vector<Engine::Rect> rects{{0, 0, 100000, 100000}, {10, 10, 10, 10}, {30, 10, 10, 10},
                                  {15, 12, 20, 5},        {50, 50, 10, 10}, {40, 10, 10, 10}};
  const auto got = batching::LowerOverlaps(rects);
  const std::vector<std::vector<std::size_t>> want{{}, {0}, {0}, {2, 1, 0}, {0}, {0}};
  EXPECT_EQ(got, want);  // 5 only touches 2's edge
  // The same as comparing every pair.
  for (std::size_t i = 0; i < rects.size(); ++i) {
    std::vector<std::size_t> brute;
    for (std::size_t j = i; j-- > 0;)
      if (batching::Overlaps(rects[i], rects[j])) brute.push_back(j);
    EXPECT_EQ(got[i], brute) << i;
  }
}

}  // namespace
}  // namespace Game
