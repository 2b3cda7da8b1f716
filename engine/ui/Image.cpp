/*
 * Turns a sprite or texture and a rect into quads, and keeps the state those quads are built from.
 * Setters drop calls that change nothing, then mark what the change touches: a new picture changes
 * both uv and texture, so vertices and material go dirty, while a change of layout or uv rect
 * dirties the vertices alone. The geometry is made later in OnPopulateMesh, which reads the rect
 * and the active picture at that moment. Sliced and tiled images share one path, a three by three
 * grid whose cells go through Tile, and differ only in the tile sizes passed to it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentFields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace Engine {

namespace {

// Sets both axes through the current anchors; an object whose transform is not a RectTransform is
// left as it is.
void ResizeTo(Component& c, float w, float h) {
  auto* rt = dynamic_cast<RectTransform*>(c.transform());
  if (!rt) return;
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, w);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, h);
}

// UI units covered by one sprite pixel: 1 at 100 pixels per unit, 0.5 at 200. A value of zero or
// less counts as 100, which avoids the division.
float UnitsPerPixel(const Sprite& s) { return s.pixelsPerUnit > 0 ? 100.0f / s.pixelsPerUnit : 1.0f; }

// Quads over [x0, x1] x [y0, y1] with uv [u0, u1] x [v0, v1], repeated every tileW
// (tileH) units when that is above zero, the last one cut with its uv.
void Tile(VertexHelper& vh, const Color& c, const glm::vec4& pos, const glm::vec4& uv, float tileW,
          float tileH) {
  constexpr int kMaxQuads = 16000;  // the mesh's 65000-vertex limit, with room
  const float w = pos.z - pos.x, h = pos.w - pos.y;
  // Empty cells end here, so the grid in Image::OnPopulateMesh can pass zero-width borders without
  // adding degenerate quads.
  if (w <= 0 || h <= 0) return;
  // No tile size, or one at least as large as the cell, means a single stretched quad on that
  // axis.
  if (tileW <= 1e-3f || tileW >= w) tileW = w;
  if (tileH <= 1e-3f || tileH >= h) tileH = h;
  // Decided before the scaling below, which may push a tile past the cell on an axis that holds
  // just one. Such an axis must keep its full uv; the cut formula would crop it.
  const bool cutX = tileW < w, cutY = tileH < h;
  if ((w / tileW) * (h / tileH) > kMaxQuads) {
    // The square root spreads the growth over both axes: 320 by 200 tiles make 64000 quads, so
    // each side doubles and 160 by 100 remain.
    const float scale = std::sqrt((w / tileW) * (h / tileH) / kMaxQuads);
    tileW *= scale;
    tileH *= scale;
  }
  // The small margin keeps rounding in the repeated additions from starting a sliver quad at the
  // far edge.
  for (float y = pos.y; y < pos.w - 1e-4f; y += tileH) {
    const float y1 = std::min(y + tileH, pos.w);
    const float v1 = cutY ? uv.y + (uv.w - uv.y) * (y1 - y) / tileH : uv.w;
    for (float x = pos.x; x < pos.z - 1e-4f; x += tileW) {
      const float x1 = std::min(x + tileW, pos.z);
      // The uv is cut in proportion to the quad: a width of 250 with tiles of 100 gives 100, 100
      // and 50, and the last one ends halfway through the uv range.
      const float u1 = cutX ? uv.x + (uv.z - uv.x) * (x1 - x) / tileW : uv.z;
      vh.AddQuad({x, y}, {x1, y1}, {uv.x, uv.y}, {u1, v1}, c);
    }
  }
}

}  // namespace

template <>
struct EnumNames<Image::Type> {
  static constexpr std::pair<const char*, Image::Type> names[] = {{"Simple", Image::Type::Simple},
                                                                  {"Sliced", Image::Type::Sliced},
                                                                  {"Tiled", Image::Type::Tiled},
                                                                  {"Filled", Image::Type::Filled}};
};

template <>
struct RecordFields<RawImage::UVRect> {
  static constexpr auto members = std::tuple{
      RecordMember{"x", &RawImage::UVRect::x}, RecordMember{"y", &RawImage::UVRect::y},
      RecordMember{"width", &RawImage::UVRect::width}, RecordMember{"height", &RawImage::UVRect::height}};
};

// The inherited protected fields are named through Image because C++ refuses a pointer such as
// &Graphic::color_ from a derived class. The override sprite is not registered, so it is no
// template field.
void Image::RegisterComponentType() {
  ComponentRegistry::Register<Image>("Image")
      .Field("color", &Image::color_)
      .Field("raycastTarget", &Image::raycastTarget_)
      .Field("sprite", &Image::sprite_)
      .Field("type", &Image::type_)
      .Field("preserveAspect", &Image::preserveAspect_)
      .Field("fillCenter", &Image::fillCenter_)
      .Field("maskable", &Image::maskable_);
}

void RawImage::RegisterComponentType() {
  ComponentRegistry::Register<RawImage>("RawImage")
      .Field("color", &RawImage::color_)
      .Field("raycastTarget", &RawImage::raycastTarget_)
      .Field("texture", &RawImage::texture_)
      .Field("uvRect", &RawImage::uvRect_)
      .Field("maskable", &RawImage::maskable_);
}

void Image::SetSprite(Sprite* s) {
  if (sprite_.Get() == s) return;
  sprite_ = s;
  SetAllDirty();
}

// Null returns the image to its own sprite, which stays stored underneath.
void Image::SetOverrideSprite(Sprite* s) {
  if (overrideSprite_.Get() == s) return;
  overrideSprite_ = s;
  SetAllDirty();
}

Sprite* Image::ActiveSprite() const {
  if (Sprite* o = overrideSprite_.Get()) return o;
  return sprite_.Get();
}

void Image::SetType(Type t) {
  if (type_ == t) return;
  type_ = t;
  SetVerticesDirty();
}

void Image::SetPreserveAspect(bool p) {
  if (preserveAspect_ == p) return;
  preserveAspect_ = p;
  SetVerticesDirty();
}

void Image::SetFillCenter(bool f) {
  if (fillCenter_ == f) return;
  fillCenter_ = f;
  SetVerticesDirty();
}

// Uses the whole sprite whatever the type: 200 by 100 pixels at 200 pixels per unit give 100 by 50
// units.
void Image::SetNativeSize() {
  Sprite* s = ActiveSprite();
  if (!s) return;
  ResizeTo(*this, s->width * UnitsPerPixel(*s), s->height * UnitsPerPixel(*s));
  SetAllDirty();
}

float Image::preferredWidth() const {
  Sprite* s = ActiveSprite();
  if (!s) return 0;
  // Border x and z are left and right: 12 and 8 pixels at 200 pixels per unit give 10 units, the
  // width at which the centre vanishes.
  if (type_ == Type::Sliced || type_ == Type::Tiled) return (s->border.x + s->border.z) * UnitsPerPixel(*s);
  return s->width * UnitsPerPixel(*s);
}

float Image::preferredHeight() const {
  Sprite* s = ActiveSprite();
  if (!s) return 0;
  if (type_ == Type::Sliced || type_ == Type::Tiled) return (s->border.y + s->border.w) * UnitsPerPixel(*s);
  return s->height * UnitsPerPixel(*s);
}

Object* Image::mainTexture() const {
  Sprite* s = ActiveSprite();
  return s ? s->texture.Get() : nullptr;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  Sprite* s = ActiveSprite();
  const RectTransform* rt = rectTransform();
  Rect r = rt ? rt->GetRect() : Rect{};
  if (!s) {
    Graphic::OnPopulateMesh(vh);
    return;
  }
  const glm::vec4 outer = s->OuterUV();
  const bool hasBorder = s->border != glm::vec4(0);
  // A tiled sprite without a border still takes the grid path: its border cells are empty and the
  // centre repeats the whole sprite.
  if (type_ == Type::Simple || type_ == Type::Filled || (type_ == Type::Sliced && !hasBorder)) {
    // The size checks guard the two divisions that follow.
    if (preserveAspect_ && s->width > 0 && s->height > 0 && r.width > 0 && r.height > 0) {
      const float spriteRatio = s->width / s->height;
      const Vector2 pivot = rt->Pivot();
      // The sprite is wider than the rect, so the width stays and the height shrinks. With a ratio
      // of 2 in a 100 by 100 rect the height becomes 50, and a pivot y of 0.5 moves the quad up by
      // 25.
      if (spriteRatio > r.width / r.height) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
      } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
      }
    }
    vh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {outer.x, outer.y}, {outer.z, outer.w}, color_);
    return;
  }
  const float unit = UnitsPerPixel(*s);
  glm::vec4 b = s->border * unit;  // left, bottom, right, top
  // A rect smaller than its borders shrinks them evenly on that axis.
  if (b.x + b.z > r.width && b.x + b.z > 0) {
    // Left 30 and right 10 in a rect 20 wide give k = 0.5, so they become 15 and 5 and leave the
    // centre no width.
    const float k = r.width / (b.x + b.z);
    b.x *= k;
    b.z *= k;
  }
  if (b.y + b.w > r.height && b.y + b.w > 0) {
    const float k = r.height / (b.y + b.w);
    b.y *= k;
    b.w *= k;
  }
  const glm::vec4 inner = s->InnerUV();
  // Four cut lines per axis bound the three columns and rows; the uv arrays use the same indices,
  // so cell (i, j) spans i to i + 1 and j to j + 1 in both.
  const float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
  const float us[4] = {outer.x, inner.x, inner.z, outer.z};
  const float vs[4] = {outer.y, inner.y, inner.w, outer.w};
  const bool tiled = type_ == Type::Tiled;
  // Taken from the sprite's own border, not the shrunk b, so a small rect does not alter the tile
  // size. A sprite 100 wide with borders of 10 at 200 pixels per unit repeats every 40 units. Zero
  // makes Tile stretch instead.
  const float tileW = tiled ? (s->width - s->border.x - s->border.z) * unit : 0;
  const float tileH = tiled ? (s->height - s->border.y - s->border.w) * unit : 0;
  // Rows from the top, so the quads run top-left first as the text layout's do.
  for (int j = 2; j >= 0; --j)
    for (int i = 0; i < 3; ++i) {
      // Corners get no tile size, the top and bottom edges repeat across, the side edges repeat
      // upwards, and only the centre repeats both ways.
      if (i == 1 && j == 1 && !fillCenter_) continue;
      Tile(vh, color_, {xs[i], ys[j], xs[i + 1], ys[j + 1]}, {us[i], vs[j], us[i + 1], vs[j + 1]},
           i == 1 ? tileW : 0, j == 1 ? tileH : 0);
    }
}

// The render texture wins while set; SetTexture still stores its value behind it.
Object* RawImage::mainTexture() const {
  if (RenderTexture* rt = renderTexture_.Get()) return rt;
  return texture_.Get();
}

void RawImage::SetRenderTexture(RenderTexture* t) {
  if (renderTexture_.Get() == t) return;
  renderTexture_ = t;
  SetAllDirty();
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
  const RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->GetRect() : Rect{};
  // The uv rect is not clamped: a width of 2 runs u over twice the texture's range.
  vh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {uvRect_.x, uvRect_.y},
             {uvRect_.x + uvRect_.width, uvRect_.y + uvRect_.height}, color_);
}

void RawImage::SetTexture(Texture2D* t) {
  if (texture_.Get() == t) return;
  texture_ = t;
  SetAllDirty();
}

void RawImage::SetUVRect(const UVRect& r) {
  if (uvRect_ == r) return;
  uvRect_ = r;
  SetVerticesDirty();
}

// Sized from the texture alone, without a pixels-per-unit factor: 256 pixels with a uv width of
// 0.5 give 128 units. A render texture does not count here.
void RawImage::SetNativeSize() {
  Texture2D* t = texture_.Get();
  if (!t) return;
  ResizeTo(*this, static_cast<float>(t->width) * uvRect_.width,
           static_cast<float>(t->height) * uvRect_.height);
  SetAllDirty();
}

}  // namespace Engine
