// Image mirrors: where the halves land for simple and sliced images, with and without
// the reversed halves, and the layout sizes they report.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/assets/DataAssets.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "ui/effects/UIImageMirror.h"

namespace {

using Engine::GameObject;
using Engine::UIVertex;

struct Span {
  float min, max;
  bool operator==(const Span&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Span& s) { return os << s.min << ".." << s.max; }

// The x (axis 0) or y span of vertices [from, to) of the drawn stream.
Span SpanOf(const std::vector<UIVertex>& v, std::size_t from, std::size_t to, int axis) {
  Span s{1e9f, -1e9f};
  for (std::size_t i = from; i < to; ++i) {
    s.min = std::min(s.min, v[i].position[axis]);
    s.max = std::max(s.max, v[i].position[axis]);
  }
  return s;
}

class UIImageMirrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    Engine::Screen::SetResolution(400, 400);
    root = GameObject::CreateWithTransform<Engine::RectTransform>("Root");
    root->AddComponent<Engine::Canvas>();
    sprite.texture = &texture;
    sprite.width = 40;
    sprite.height = 30;
  }
  void TearDown() override { Engine::World::Reset(); }
  Engine::Image* NewImage(float w, float h) {
    GameObject* go = GameObject::CreateWithTransform<Engine::RectTransform>("I");
    go->transform()->SetParent(root->transform(), false);
    go->TransformAs<Engine::RectTransform>()->SetSizeDelta({w, h});
    auto* img = go->AddComponent<Engine::Image>();
    img->SetSprite(&sprite);
    return img;
  }
  static const std::vector<UIVertex>& Drawn(Engine::Image* img) {
    Engine::World::Step(0.02f);
    return img->canvasRenderer()->Vertices();
  }
  Engine::Texture2D texture{"T"};
  Engine::Sprite sprite{"S"};
  GameObject* root = nullptr;
};

TEST_F(UIImageMirrorTest, CornerMirrorSqueezesTheQuadAndAddsAMirroredCopy) {
  using Mode = Velmora::UIImageMirror::MirrorModeType;
  struct Case {
    Mode mode;
    std::size_t count;
    // Spans of the incoming quad and of its first copy, x then y.
    Span x0, y0, x1, y1;
    float prefW, prefH;
  };
  const Case cases[] = {
      {Mode::Horizontal, 12, {-50, 0}, {-30, 30}, {0, 50}, {-30, 30}, 80, 30},
      {Mode::Vertical, 12, {-50, 50}, {0, 30}, {-50, 50}, {-30, 0}, 40, 60},
      {Mode::Quad, 24, {-50, 0}, {0, 30}, {0, 50}, {0, 30}, 80, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    SetUp();
    Engine::Image* img = NewImage(100, 60);
    auto* mirror = img->gameObject()->AddComponent<Velmora::UIImageMirror>();
    mirror->SetMirrorMode(c.mode);
    const auto& v = Drawn(img);
    ASSERT_EQ(v.size(), c.count);
    EXPECT_EQ(SpanOf(v, 0, 6, 0), c.x0);
    EXPECT_EQ(SpanOf(v, 0, 6, 1), c.y0);
    EXPECT_EQ(SpanOf(v, 6, 12, 0), c.x1);
    EXPECT_EQ(SpanOf(v, 6, 12, 1), c.y1);
    EXPECT_FLOAT_EQ(mirror->preferredWidth(), c.prefW);
    EXPECT_FLOAT_EQ(mirror->preferredHeight(), c.prefH);
  }
}

TEST_F(UIImageMirrorTest, CornerMirrorCopySwapsItsCornersAcrossTheLine) {
  Engine::Image* img = NewImage(100, 60);
  img->gameObject()->AddComponent<Velmora::UIImageMirror>();
  const auto& v = Drawn(img);
  // Stream vertex 0 is the quad's top-left: unmirrored at -50, its copy at 50 with the
  // same texture corner.
  EXPECT_FLOAT_EQ(v[0].position.x, -50);
  EXPECT_FLOAT_EQ(v[6].position.x, 50);
  EXPECT_EQ(v[0].uv0, v[6].uv0);
  EXPECT_FLOAT_EQ(v[1].position.x, 0);
  EXPECT_FLOAT_EQ(v[7].position.x, 0);
}

TEST_F(UIImageMirrorTest, ScalingMirrorPutsTheUnmirroredPictureWhereReverseSays) {
  using Mode = Game::UIImageMirror::MirrorModeType;
  struct Case {
    const char* name;
    Mode mode;
    bool reverse;
    int axis;
    // Where the image's top-left texture corner lands for vertex 0 and for its copy.
    float own, copy;
  };
  const Case cases[] = {
      {"horizontal", Mode::Horizontal, false, 0, -50, 50},
      {"horizontal reversed", Mode::Horizontal, true, 0, 0, 0},
      {"vertical", Mode::Vertical, false, 1, -30, 30},
      {"vertical reversed", Mode::Vertical, true, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Engine::Image* img = NewImage(100, 60);
    auto* mirror = img->gameObject()->AddComponent<Game::UIImageMirror>();
    mirror->SetMirrorMode(c.mode);
    mirror->Reverse = c.reverse;
    const auto& v = Drawn(img);
    ASSERT_EQ(v.size(), 12u);
    EXPECT_FLOAT_EQ(v[0].position[c.axis], c.own);
    EXPECT_FLOAT_EQ(v[6].position[c.axis], c.copy);
  }
}

TEST_F(UIImageMirrorTest, ScalingMirrorHalvesInTheUnmirroredHalfOnTheRightWhenReversed) {
  Engine::Image* img = NewImage(100, 60);
  auto* mirror = img->gameObject()->AddComponent<Game::UIImageMirror>();
  mirror->Reverse = true;
  const auto& v = Drawn(img);
  // Reversed: the incoming top-left corner (-50) lands on the line, its top-right (50) at -50:
  // the left half holds the mirrored picture, the copy on the right the unmirrored one.
  EXPECT_FLOAT_EQ(v[1].position.x, -50);
  EXPECT_FLOAT_EQ(v[7].position.x, 50);
  EXPECT_LT(v[6].uv0.x, v[7].uv0.x);  // the copy runs left to right in texture order
}

TEST_F(UIImageMirrorTest, ScalingMirrorKeepsSlicedBordersAtFullSize) {
  sprite.border = {10, 5, 20, 5};  // left 10, right 20
  Engine::Image* img = NewImage(100, 60);
  img->SetType(Engine::Image::Type::Sliced);
  img->gameObject()->AddComponent<Game::UIImageMirror>();
  const auto& v = Drawn(img);
  ASSERT_EQ(v.size(), 108u);
  // Top row, left column (stream 0..5): -50..-40 keeps its width of 10; right column
  // (12..17): -20..0 keeps its 20; the middle fills between.
  EXPECT_EQ(SpanOf(v, 0, 6, 0), (Span{-50, -40}));
  EXPECT_EQ(SpanOf(v, 6, 12, 0), (Span{-40, -20}));
  EXPECT_EQ(SpanOf(v, 12, 18, 0), (Span{-20, 0}));
  EXPECT_EQ(SpanOf(v, 54, 60, 0), (Span{40, 50}));  // the mirrored copy of the left column
}

TEST_F(UIImageMirrorTest, ScalingMirrorSnapsNearTheLineAndFillsFourQuartersInQuadMode) {
  Engine::Image* img = NewImage(100.6f, 60);
  auto* mirror = img->gameObject()->AddComponent<Game::UIImageMirror>();
  mirror->SetMirrorMode(Game::UIImageMirror::MirrorModeType::Quad);
  const auto& v = Drawn(img);
  ASSERT_EQ(v.size(), 24u);
  // (50.3 - 50.3) / 2 is exactly the line; (−50.3 − 50.3) / 2 is not.
  EXPECT_EQ(v[1].position.x, 0.0f);
  EXPECT_FLOAT_EQ(v[0].position.x, -50.3f);
  EXPECT_FLOAT_EQ(mirror->preferredWidth(), 80);
  EXPECT_FLOAT_EQ(mirror->preferredHeight(), 60);
  mirror->PrintVerts({v[0]});
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "1 In All. 1("), 1u);
}

TEST_F(UIImageMirrorTest, WithoutAnImageTheLayoutSizesAreZero) {
  GameObject* go = GameObject::CreateWithTransform<Engine::RectTransform>("bare");
  go->AddComponent<Engine::Graphic>();
  auto* a = go->AddComponent<Velmora::UIImageMirror>();
  auto* b = go->AddComponent<Game::UIImageMirror>();
  EXPECT_EQ(a->preferredWidth(), 0.0f);
  EXPECT_EQ(b->preferredHeight(), 0.0f);
  EXPECT_EQ(a->flexibleWidth(), -1.0f);
  EXPECT_EQ(b->minWidth(), 0.0f);
}

}  // namespace
