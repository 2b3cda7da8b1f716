/*
 * Draws an image as two or four mirrored copies within its own area, so the sprite need hold just
 * a half or a quarter of the picture. Each namespace has its own class: Velmora's moves quad edges
 * by fixed offsets, one block of vertices after another, while Game's computes each position and
 * can also turn the source round and keep nine-slice borders at full size. Setters and OnEnable
 * only mark the vertices dirty; ModifyMesh then reads the size afresh and replaces the whole mesh.
 * Preferred sizes double along a mirrored axis.
 */
#include "ui/effects/UIImageMirror.h"

#include <cstddef>
#include <string>

#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Engine {
template <>
struct EnumNames<Velmora::UIImageMirror::MirrorModeType> {
  using M = Velmora::UIImageMirror::MirrorModeType;
  static constexpr std::pair<const char*, M> names[] = {
      {"Horizontal", M::Horizontal}, {"Vertical", M::Vertical}, {"Quad", M::Quad}};
};
template <>
struct EnumNames<Game::UIImageMirror::MirrorModeType> {
  using M = Game::UIImageMirror::MirrorModeType;
  static constexpr std::pair<const char*, M> names[] = {
      {"Horizontal", M::Horizontal}, {"Vertical", M::Vertical}, {"Quad", M::Quad}};
};
}  // namespace Engine

namespace {

using Engine::UIVertex;

// The toolkit's triangle stream gives each quad as top-left, top-right, bottom-right,
// bottom-right, bottom-left, top-left: which of the six sit on the left and bottom edges.
bool IsLeftCorner(std::size_t k) {
  // Works for any index in the stream because each quad takes exactly six entries; blocks must
  // therefore start at a multiple of six.
  const std::size_t m = k % 6;
  return m == 0 || m == 4 || m == 5;
}
bool IsBottomCorner(std::size_t k) {
  const std::size_t m = k % 6;
  return m == 2 || m == 3 || m == 4;
}

// Pulls values strictly between -0.5 and 0.5 to zero, so a coordinate and its negated twin meet on
// the centre line without a gap or overlap.
float Snap(float v) { return (v > -0.5f && v < 0.5f) ? 0.0f : v; }

Engine::Vector2 SizeOf(const Engine::RectTransform* rt) {
  return rt ? rt->GetRect().size() : Engine::Vector2(0);
}

}  // namespace

namespace Velmora {

Engine::Image* UIImageMirror::Img() const {
  // Looked up on first use and again whenever the reference is empty.
  if (!image) image = GetComponent<Engine::Image>();
  return image.Get();
}

void UIImageMirror::SetMirrorMode(MirrorModeType m) {
  // An unchanged mode costs no rebuild. Writing the field directly skips the dirty mark, so the
  // mesh would keep its old shape until something else rebuilds it.
  if (mirrorMode == m) return;
  mirrorMode = m;
  MarkVerticesDirty();
}

void UIImageMirror::OnEnable() {
  BaseMeshEffect::OnEnable();
  if (const Engine::RectTransform* rt = rectTransform()) size = rt->SizeDelta();
  MarkVerticesDirty();
}

// Horizontal and Quad place two copies side by side, so an image 40 wide asks for 80; Vertical
// leaves the width alone. Without an image the answer is 0.
float UIImageMirror::preferredWidth() const {
  Engine::Image* img = Img();
  if (!img) return 0;
  const float w = img->preferredWidth();
  return mirrorMode == MirrorModeType::Vertical ? w : 2 * w;
}

float UIImageMirror::preferredHeight() const {
  Engine::Image* img = Img();
  if (!img) return 0;
  const float h = img->preferredHeight();
  return mirrorMode == MirrorModeType::Horizontal ? h : 2 * h;
}

// Squeezes the quad into one half or quarter, then makes the mirrored blocks from untouched copies
// of it. The offsets suit a quad that fills `size`.
void UIImageMirror::ModifyMesh(Engine::VertexHelper& vh) {
  if (!IsActive()) return;
  if (const Engine::RectTransform* rt = rectTransform()) size = rt->SizeDelta();
  const float w = size.x, h = size.y;
  std::vector<UIVertex> stream;
  vh.GetUIVertexStream(stream);
  const std::size_t c = stream.size();
  struct Move {
    float dxLeft, dyTop, dxRight, dyBottom;
    bool copy;
  };
  std::vector<Move> moves;
  switch (mirrorMode) {
    case MirrorModeType::Horizontal:
      // With w = 100 and edges at -50 and 50, the first block keeps its left edge and pulls the
      // right one to 0. The second sends its left edge to 50 and its right one to 0, which mirrors
      // it.
      moves = {{0, 0, -w / 2, 0, true}, {w, 0, -w / 2, 0, false}};
      break;
    case MirrorModeType::Vertical:
      moves = {{0, 0, 0, h / 2, true}, {0, -h, 0, h / 2, false}};
      break;
    case MirrorModeType::Quad:
      // In order: top left, top right, bottom left, bottom right. The last block has `copy` off
      // because no block follows it.
      moves = {{0, 0, -w / 2, h / 2, true},
               {w, 0, -w / 2, h / 2, true},
               {0, -h, -w / 2, h / 2, true},
               {w, -h, -w / 2, h / 2, false}};
      break;
  }
  // Room for all blocks is taken up front, so appending while the loop runs doesn't move the
  // vertices.
  stream.reserve(c * moves.size());
  for (std::size_t m = 0; m < moves.size(); ++m) {
    const Move& mv = moves[m];
    for (std::size_t k = m * c; k < (m + 1) * c; ++k) {
      // The copy must be taken before the vertex moves: block m + 1 needs the original position,
      // since its offsets are not relative to block m's result. The reference below is bound after
      // the append for the same reason of stable storage.
      if (mv.copy) stream.push_back(stream[k]);
      UIVertex& v = stream[k];
      v.position.x += IsLeftCorner(k) ? mv.dxLeft : mv.dxRight;
      v.position.y += IsBottomCorner(k) ? mv.dyBottom : mv.dyTop;
    }
  }
  vh.Clear();
  vh.AddUIVertexTriangleStream(stream);
}

void UIImageMirror::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UIImageMirror>("Velmora.UIImageMirror")
      .Field("mirrorMode", &UIImageMirror::mirrorMode);
}

}  // namespace Velmora

namespace Game {

Engine::Image* UIImageMirror::Img() const {
  if (!image) image = GetComponent<Engine::Image>();
  return image.Get();
}

// Caches the rectangle transform and fetches it again if the reference is empty.
Engine::RectTransform* UIImageMirror::CacheTran() {
  if (!cacheTran) cacheTran = rectTransform();
  return cacheTran.Get();
}

void UIImageMirror::SetMirrorMode(MirrorModeType m) {
  if (mirrorMode == m) return;
  mirrorMode = m;
  MarkVerticesDirty();
}

void UIImageMirror::OnEnable() {
  BaseMeshEffect::OnEnable();
  // Takes the rectangle's actual size, where the Velmora class reads SizeDelta.
  xy = SizeOf(CacheTran());
  MarkVerticesDirty();
}

float UIImageMirror::preferredWidth() const {
  Engine::Image* img = Img();
  if (!img) return 0;
  const float w = img->preferredWidth();
  return mirrorMode == MirrorModeType::Vertical ? w : 2 * w;
}

float UIImageMirror::preferredHeight() const {
  Engine::Image* img = Img();
  if (!img) return 0;
  const float h = img->preferredHeight();
  return mirrorMode == MirrorModeType::Horizontal ? h : 2 * h;
}

// Maps each source vertex into one half, then writes its reflections about zero. The formula
// expects positions centred on the origin, running from -w/2 to w/2.
void UIImageMirror::ModifyMesh(Engine::VertexHelper& vh) {
  if (!IsActive()) return;
  xy = SizeOf(CacheTran());
  const float w = xy.x, h = xy.y;
  vh.GetUIVertexStream(output);
  const std::size_t c = output.size();
  const bool quad = mirrorMode == MirrorModeType::Quad;
  // The source stays in the first c entries; the added blocks are filled by the loop below.
  output.resize(quad ? 4 * c : 2 * c);

  Engine::Image* img = Img();
  const Engine::Sprite* sprite = img ? img->ActiveSprite() : nullptr;
  // Nine quads of six vertices make 54. A sliced image with another count is mirrored without
  // border correction.
  const bool sliced = img && sprite && img->GetType() == Engine::Image::Type::Sliced && c == 54;
  glm::vec4 border{0, 0, 0, 0};  // left, bottom, right, top in UI units
  if (sliced)
    border = sprite->border * (100.0f / (sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f));
  // Half of each border, signed to point from its outer edge towards the inner one: halving the
  // image takes that half away and the offset puts it back.
  const float L = border.x / 2, R = -border.z / 2, T = border.w / 2, B = -border.y / 2;
  const float sign = Reverse ? -1.0f : 1.0f;

  // The nine slices run in rows from the top, left to right: a border column's inner
  // edge and a border row's inner edge keep the border's full size after the halving.
  auto hOffset = [&](std::size_t i) {
    if (!sliced) return 0.0f;
    const std::size_t col = (i / 6) % 3;
    const bool left = IsLeftCorner(i);
    if (col == 0) return left ? 0.0f : L;
    if (col == 1) return left ? L : R;
    return left ? R : 0.0f;
  };
  auto vOffset = [&](std::size_t i) {
    if (!sliced) return 0.0f;
    // Quads 0 to 2 form the top row, so they yield 2, and quads 6 to 8 yield 0.
    const std::size_t rowFromBottom = 2 - (i / 6) / 3;
    const bool bottom = IsBottomCorner(i);
    if (rowFromBottom == 0) return bottom ? 0.0f : B;
    if (rowFromBottom == 1) return bottom ? B : T;
    return bottom ? T : 0.0f;
  };

  for (std::size_t i = 0; i < c; ++i) {
    // Must be a copy: the first `place` overwrites this same entry, and the later ones still need
    // the source.
    const UIVertex src = output[i];
    const float x = src.position.x, y = src.position.y;
    // With w = 100, x from -50 to 50 becomes -50 to 0. `Reverse` negates x first, giving 0 to -50,
    // so the source's left edge lands on the centre line instead of the outside; the border offset
    // changes sign with it.
    const float xm = Snap(((Reverse ? -x : x) - w / 2) / 2 + sign * hOffset(i));
    // Without `Reverse` y is negated, so with h = 100 the top edge goes to -50 and the bottom edge
    // to 0; the negated copy then shows the source upright in the upper half.
    const float ym = Snap(((Reverse ? y : -y) - h / 2) / 2 + sign * vOffset(i));
    auto place = [&](std::size_t at, float px, float py) {
      output[at] = src;
      output[at].position.x = px;
      output[at].position.y = py;
    };
    switch (mirrorMode) {
      case MirrorModeType::Horizontal:
        place(i, xm, y);
        place(c + i, -xm, y);
        break;
      case MirrorModeType::Vertical:
        place(i, x, ym);
        place(c + i, x, -ym);
        break;
      case MirrorModeType::Quad:
        place(i, xm, ym);
        place(c + i, xm, -ym);
        place(2 * c + i, -xm, -ym);
        place(3 * c + i, -xm, ym);
        break;
    }
  }
  vh.Clear();
  vh.AddUIVertexTriangleStream(output);
}

// Numbers the vertices from 1 and writes them all as a single error entry with this component as
// its context.
void UIImageMirror::PrintVerts(const std::vector<Engine::UIVertex>& verts) {
  std::string text = std::to_string(verts.size()) + " In All. ";
  for (std::size_t i = 0; i < verts.size(); ++i) {
    const auto& p = verts[i].position;
    text += std::to_string(i + 1) + "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
            std::to_string(p.z) + ") ";
  }
  Engine::Debug::LogError(text, this);
}

// Puts a marker child, named after the index, at a local position. A repeated call with the same
// index moves the existing marker; if several children share the name, the last one is moved.
void UIImageMirror::PinPos(const Engine::Vector3& position, int index) {
  const std::string name = std::to_string(index);
  Engine::Transform* pin = nullptr;
  for (Engine::Transform* child : transform()->Children())
    if (child->gameObject()->Name() == name) pin = child;
  if (!pin) {
    pin = Engine::GameObject::CreateWithTransform<Engine::RectTransform>(name)->transform();
    // Passing false keeps the new object's local values instead of its world placement when it is
    // attached.
    pin->SetParent(transform(), false);
  }
  pin->SetLocalPosition(position);
}

void UIImageMirror::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UIImageMirror>("Game.UIImageMirror")
      .Field("mirrorMode", &UIImageMirror::mirrorMode)
      .Field("Reverse", &UIImageMirror::Reverse);
}

}  // namespace Game
