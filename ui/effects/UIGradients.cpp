/*
 * Recolours, builds or flips the vertices of UI graphics, drives a float on a per-graphic material
 * copy and tests rays against a polygon. The mesh effects take the vertices handed to ModifyMesh
 * and either rebuild the mesh from a triangle stream or rewrite vertices in place. The material
 * part rests on one dictionary keyed by graphic address: GetRenderMaterial takes a use of the copy
 * and remembers it, Update writes the value into the copy, and Release gives the use back. Takes
 * and releases must stay paired, because the count decides when a copy is dropped.
 */
#include "ui/effects/UIGradients.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "framework/pools/ListPool.h"
#include "render/kit/ShaderPropertyIds.h"

// Stands ahead of the registrations, since a specialisation must be declared before the first use
// that would instantiate it.
template <>
struct Engine::RecordFields<Game::UIGradientImageHorizontal::SplitsLine> {
  static constexpr auto members =
      std::tuple{Engine::RecordMember{"color", &Game::UIGradientImageHorizontal::SplitsLine::color},
                 Engine::RecordMember{"per", &Game::UIGradientImageHorizontal::SplitsLine::per}};
};

namespace Engine {
template <>
struct EnumNames<Velmora::UIGradient::GradientMode> {
  static constexpr std::pair<const char*, Velmora::UIGradient::GradientMode> names[] = {
      {"Global", Velmora::UIGradient::GradientMode::Global},
      {"Local", Velmora::UIGradient::GradientMode::Local}};
};
// A direction added to the enum needs its pair here as well, or it has no name.
template <>
struct EnumNames<Velmora::UIGradient::GradientDir> {
  using D = Velmora::UIGradient::GradientDir;
  static constexpr std::pair<const char*, D> names[] = {{"Vertical", D::Vertical},
                                                        {"Horizontal", D::Horizontal},
                                                        {"DiagonalLeftToRight", D::DiagonalLeftToRight},
                                                        {"DiagonalRightToLeft", D::DiagonalRightToLeft}};
};
}  // namespace Engine

namespace Game {
namespace {

using Engine::Color;
using Engine::UIVertex;
using Engine::VertexHelper;

// Recolours each whole triangle of the mesh from `low` to `high` along one axis.
void TriangleGradient(VertexHelper& vh, int axis, const Color& low, const Color& high, float scale) {
  // The list is borrowed from the pool, so each path must reach the Release at the end; an early
  // return would keep it out.
  auto stream = ListPool<UIVertex>::Get();
  vh.GetUIVertexStream(*stream);
  if (stream->size() >= 3) {
    // Each triangle is measured on its own, so the full colour range repeats per triangle. With y
    // at 0, 5 and 10 and a scale of 0, the factors are 0, 0.5 and 1; a scale of 0.25 shifts them
    // to 0.25, 0.75 and 1.25.
    for (std::size_t t = 0; t + 2 < stream->size(); t += 3) {
      UIVertex* v = &(*stream)[t];
      const float c0 = v[0].position[axis], c1 = v[1].position[axis], c2 = v[2].position[axis];
      const float mn = std::min({c0, c1, c2}), mx = std::max({c0, c1, c2});
      const float span = mx - mn;
      for (int k = 0; k < 3; ++k) {
        // A triangle flat along the axis would divide by zero, so its three corners take the scale
        // alone as their factor.
        const float tt = span > 0 ? (v[k].position[axis] - mn) / span + scale : scale;
        // The old colour is replaced, alpha included, not multiplied: a tint already in the
        // vertices is lost.
        v[k].color = Color::Lerp(low, high, tt);
      }
    }
    // The stream holds separate corners for each triangle, so the old vertices must go before it
    // is added, or the mesh would be drawn twice. Below three vertices the mesh stays as it was.
    vh.Clear();
    vh.AddUIVertexTriangleStream(*stream);
  }
  ListPool<UIVertex>::Release(stream);
}

// The dictionary entry for one graphic. The reference tells whether the graphic still exists,
// which the raw pointer used as key can't; the material is held here for as long as `users` stays
// above zero.
struct SharedCopy {
  Engine::Ref<Engine::Graphic> graphic;
  std::shared_ptr<Engine::Material> material;
  int users = 0;
};

std::map<const Engine::Graphic*, SharedCopy>& MaterialDic() {
  // Built on first use and never deleted, so it stays usable while other statics are torn down.
  // The reset hook is added once, with the map, and empties it without invalidating the reference
  // callers get.
  static auto* dic = [] {
    auto* d = new std::map<const Engine::Graphic*, SharedCopy>();
    Engine::World::AddResetHook([d] { d->clear(); });
    return d;
  }();
  return *dic;
}

// Copies of graphics that are gone can never be released by their users' graphic:
// drop them before a new graphic could reuse the address.
void DropCopiesOfDestroyedGraphics() {
  auto& dic = MaterialDic();
  // The iterator moves on through erase's return value, because the erased one is no longer valid.
  for (auto it = dic.begin(); it != dic.end();) it = it->second.graphic ? std::next(it) : dic.erase(it);
}

}  // namespace

void UIGraphicGradient::ModifyMesh(VertexHelper& vh) {
  if (!IsActive()) return;
  // Axis 1 is y, so the lowest corner of a triangle leans to the bottom colour and the highest to
  // the top colour.
  TriangleGradient(vh, 1, _buttomColor, _topColor, _colorScale);
}

void UIGraphicGradientHorizontal::ModifyMesh(VertexHelper& vh) {
  if (!IsActive()) return;
  TriangleGradient(vh, 0, _leftColor, _rightColor, _colorScale);
}

// Lays out a strip of vertical vertex pairs, one at each edge and one per split, so n splits give
// n + 2 pairs and n + 1 quads. Positions are used as given, neither sorted nor clamped; a split
// out of order would fold the strip back over itself.
void UIGradientImageHorizontal::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  // Without a rectangle transform the default rectangle stands in for the missing one.
  const Engine::RectTransform* rt = rectTransform();
  const Engine::Rect r = rt ? rt->GetRect() : Engine::Rect{};
  const float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
  auto pair = [&](float x, float u, const Color& c) {
    const Color tinted = c * color_;
    vh.AddVert(UIVertex::Make({x, y0}, tinted, {u, 0}));
    vh.AddVert(UIVertex::Make({x, y1}, tinted, {u, 1}));
  };
  pair(x0, 0, left);
  // With x from -100 to 100, a split at 0.25 lands at x = -50 and gets 0.25 as its u coordinate.
  for (const SplitsLine& s : splits) pair(x0 + (x1 - x0) * s.per, s.per, s.color);
  pair(x1, 1, right);
  // Pair k has its bottom vertex at index 2k and its top one at 2k + 1. The bound is inclusive
  // because there is one more quad than splits: one split gives quads for k = 0 and k = 1.
  for (int k = 0; k <= static_cast<int>(splits.size()); ++k) {
    vh.AddTriangle(2 * k, 2 * k + 1, 2 * k + 2);
    vh.AddTriangle(2 * k + 1, 2 * k + 3, 2 * k + 2);
  }
}

// --- material float animation ---

Engine::Material* UIGraphicMaterialAnimFloat::GetMaterial(Engine::Graphic* graphic, Engine::Material* base) {
  // This path counts no user, so a caller that gets its base back here must not release.
  if (!graphic || !base) return base;
  DropCopiesOfDestroyedGraphics();
  // The sweep has to come before this lookup: a stale entry at a reused address would otherwise
  // hand the new graphic a dead one's copy.
  SharedCopy& entry = MaterialDic()[graphic];
  if (!entry.material) {
    entry.graphic = graphic;
    // Only the first user's base is copied; a different base passed by a later user is ignored
    // while the entry lives.
    entry.material = Engine::Material::CreateCopy(*base);
  }
  ++entry.users;
  return entry.material.get();
}

// A graphic without an entry is ignored, which covers a release that comes after the world reset
// emptied the dictionary.
void UIGraphicMaterialAnimFloat::ReleaseGraphicMat(Engine::Graphic* graphic) {
  auto& dic = MaterialDic();
  auto it = dic.find(graphic);
  if (it == dic.end()) return;
  if (--it->second.users <= 0) dic.erase(it);
}

// The pointer serves only as a key and is not dereferenced, so a destroyed graphic may be asked
// about; its leftover entry counts as 0 users.
int UIGraphicMaterialAnimFloat::MaterialUsers(const Engine::Graphic* graphic) {
  auto it = MaterialDic().find(graphic);
  return it == MaterialDic().end() || !it->second.graphic ? 0 : it->second.users;
}

int UIGraphicMaterialAnimFloat::MaterialCount() {
  DropCopiesOfDestroyedGraphics();
  return static_cast<int>(MaterialDic().size());
}

Engine::Material* UIGraphicMaterialAnimFloat::GetRenderMaterial(Engine::Material* base) {
  if (!IsActiveAndEnabled()) return base;
  // The cached copy answers repeated calls, so one component counts as one user however often the
  // graphic asks. A changed base has no effect until Release clears the cache.
  if (Engine::Material* m = matCache.Get()) return m;
  Engine::Graphic* g = grapCache.Get();
  if (!g) return base;
  // Both null cases leave before the take below, since GetMaterial would count nobody while
  // `holdsCopy_` would still demand a release.
  if (!base) return base;
  // Another such component before this one hands over the shared copy as the base:
  // taking it is still one more user.
  matCache = GetMaterial(g, base);
  holdsCopy_ = true;
  return matCache.Get();
}

// Looks the id up again when the name changed, or when a non-empty name still has no id. After a
// change from one name to another the id follows on the next call.
void UIGraphicMaterialAnimFloat::ResolveProp() {
  if (resolvedName_ == propName && (propId != -1 || propName.empty())) return;
  resolvedName_ = propName;
  // An empty name drives nothing.
  propId = propName.empty() ? -1 : Orlith::ShaderPropertyIds::Get(propName);
}

void UIGraphicMaterialAnimFloat::Awake() {
  ResolveProp();
  grapCache = GetComponent<Engine::Graphic>();
}

void UIGraphicMaterialAnimFloat::OnEnable() {
  // Asks the graphic to refresh its material, which gives GetRenderMaterial the chance to supply
  // the copy now that the component is enabled.
  if (Engine::Graphic* g = grapCache.Get()) g->SetMaterialDirty();
}

void UIGraphicMaterialAnimFloat::Release() {
  // The graphic may already be destroyed here, so its unchecked address is used, purely as the
  // dictionary key. The flag makes a second call harmless: OnDisable followed by OnDestroy gives
  // back one use, not two.
  if (holdsCopy_) ReleaseGraphicMat(grapCache.RawUnchecked());
  holdsCopy_ = false;
  matCache.Reset();
}

void UIGraphicMaterialAnimFloat::OnDisable() { Release(); }
void UIGraphicMaterialAnimFloat::OnDestroy() { Release(); }

// Writes nothing until GetRenderMaterial has taken the copy. Components on one graphic share that
// material, so if two drive the same property, the later write in a frame stands.
void UIGraphicMaterialAnimFloat::Update() {
  ResolveProp();
  Engine::Material* m = matCache.Get();
  if (m && propId != -1) m->SetFloat(propId, value);
}

// --- registration ---

void UIGraphicGradient::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UIGraphicGradient>("Game.UIGraphicGradient")
      .Field("_topColor", &UIGraphicGradient::_topColor)
      .Field("_buttomColor", &UIGraphicGradient::_buttomColor)
      .Field("_colorScale", &UIGraphicGradient::_colorScale);
}
void UIGraphicGradientHorizontal::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UIGraphicGradientHorizontal>("Game.UIGraphicGradientHorizontal")
      .Field("_rightColor", &UIGraphicGradientHorizontal::_rightColor)
      .Field("_leftColor", &UIGraphicGradientHorizontal::_leftColor)
      .Field("_colorScale", &UIGraphicGradientHorizontal::_colorScale);
}
// `color_` and `raycastTarget_` are inherited members, registered here without their trailing
// underscore.
void UIGradientImageHorizontal::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UIGradientImageHorizontal>("Game.UIGradientImageHorizontal")
      .Field("color", &UIGradientImageHorizontal::color_)
      .Field("raycastTarget", &UIGradientImageHorizontal::raycastTarget_)
      .Field("left", &UIGradientImageHorizontal::left)
      .Field("right", &UIGradientImageHorizontal::right)
      .Field("splits", &UIGradientImageHorizontal::splits);
}
// Just the two inputs are registered; the id, the graphic and the copy are worked out at run time.
void UIGraphicMaterialAnimFloat::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UIGraphicMaterialAnimFloat>("Game.UIGraphicMaterialAnimFloat")
      .Field("propName", &UIGraphicMaterialAnimFloat::propName)
      .Field("value", &UIGraphicMaterialAnimFloat::value);
}
void UIBlock::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UIBlock>("Game.UIBlock")
      .Field("raycastTarget", &UIBlock::raycastTarget_);
}

}  // namespace Game

namespace Velmora {

using Engine::Color;

namespace {
// Compares squared distance over all four channels: below 1e-10 means the colours lie less than
// 0.00001 apart.
bool SameColor(const Color& a, const Color& b) {
  const Color d = a - b;
  return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}
// Looser than SameColor and judged per channel. A red difference of 0.002 passes here, but its
// square, 0.000004, fails there.
bool NearColor(const Color& a, const Color& b) {
  return std::fabs(a.r - b.r) < 0.003f && std::fabs(a.g - b.g) < 0.003f && std::fabs(a.b - b.b) < 0.003f &&
         std::fabs(a.a - b.a) < 0.003f;
}
}  // namespace

// Multiplies a two-colour gradient into the vertices in place, keeping the mesh's triangles.
// Unless `overwriteAllColor` is set, vertices whose colour differs from the graphic's own are left
// alone, so parts coloured separately keep their colour.
void UIGradient::ModifyMesh(Engine::VertexHelper& vh) {
  Engine::Graphic* g = graphic.Get();
  if (!g) {
    g = BaseMeshEffect::graphic();
    graphic = g;
  }
  if (vh.currentVertCount() == 0 || !IsActive() || !g) return;
  const Color own = g->GetColor();

  // Local mode takes the vertex index modulo 4 as the quad corner, so it needs meshes with four
  // vertices per quad in a constant corner order.
  if (gradientMode == GradientMode::Local) {
    const Color mid = Color::Lerp(vertex2, vertex1, 0.5f);
    for (int i = 0; i < vh.currentVertCount(); ++i) {
      Engine::UIVertex v = vh.Vertex(i);
      if (!overwriteAllColor && !NearColor(v.color, own)) continue;
      Color c;
      switch (gradientDir) {
        case GradientDir::Vertical:
          c = (i % 4 < 2) ? vertex1 : vertex2;
          break;
        case GradientDir::Horizontal:
          c = (i % 4 == 0 || i % 4 == 3) ? vertex1 : vertex2;
          break;
        case GradientDir::DiagonalLeftToRight:
          // Corner 0 takes the first colour, the opposite corner 2 the second, and corners 1 and 3
          // the even mix.
          c = i % 4 == 0 ? vertex1 : (i % 4 == 2 ? vertex2 : mid);
          break;
        case GradientDir::DiagonalRightToLeft:
          c = i % 4 == 1 ? vertex1 : (i % 4 == 3 ? vertex2 : mid);
          break;
      }
      v.color = v.color * c;
      vh.SetUIVertex(v, i);
    }
    return;
  }

  // Global mode spreads along one axis, so a diagonal becomes vertical. The field itself is
  // changed, and a later switch to Local starts from Vertical too.
  if (gradientDir == GradientDir::DiagonalLeftToRight || gradientDir == GradientDir::DiagonalRightToLeft)
    gradientDir = GradientDir::Vertical;
  const int axis = gradientDir == GradientDir::Vertical ? 1 : 0;
  auto stream = Game::ListPool<Engine::UIVertex>::Get();
  vh.GetUIVertexStream(*stream);
  if (!stream->empty()) {
    // The stream is read only for the two ends of the range: its first vertex marks where
    // `vertex1` is full, its last where `vertex2` is. The span may be negative: with the first x
    // at 0 and the last at 100, a vertex at 25 gets (25 - 100) / -100 = 0.75.
    const float low = stream->back().position[axis];
    const float high = stream->front().position[axis];
    const float span = high - low;
    for (int i = 0; i < vh.currentVertCount(); ++i) {
      Engine::UIVertex v = vh.Vertex(i);
      if (!overwriteAllColor && !SameColor(v.color, own)) continue;
      // A mesh flat along the axis has no gradient to spread: it takes the first colour.
      const float t = span != 0 ? (v.position[axis] - low) / span : 1.0f;
      v.color = v.color * Color::Lerp(vertex2, vertex1, t);
      vh.SetUIVertex(v, i);
    }
  }
  Game::ListPool<Engine::UIVertex>::Release(stream);
}

// Reflects each position about the centre: with the centre at x = 10, a vertex at 4 moves to 16.
// Indices stay as they are, so flipping a single axis reverses the triangles' winding. Without a
// rectangle transform the flip is about the origin.
void UIFlippable::ModifyMesh(Engine::VertexHelper& vh) {
  if (!IsActive()) return;
  const Engine::RectTransform* rt = rectTransform();
  const Engine::Vector2 c = rt ? rt->GetRect().center() : Engine::Vector2(0);
  for (int i = 0; i < vh.currentVertCount(); ++i) {
    Engine::UIVertex v = vh.Vertex(i);
    if (horizontal) v.position.x = 2 * c.x - v.position.x;
    if (veritical) v.position.y = 2 * c.y - v.position.y;
    // Depth is flattened even when neither flip is on.
    v.position.z = 0;
    vh.SetUIVertex(v, i);
  }
}

void UIBlockPolygon::Awake() {
  polygon = GetComponent<Engine::PolygonCollider2D>();
  if (!polygon) polygon = gameObject()->AddComponent<Engine::PolygonCollider2D>();
}

// Looks the collider up again if the reference is empty, but unlike Awake never adds one; without
// a collider the ray is refused.
bool UIBlockPolygon::AcceptsRaycast(const glm::vec2& screenPoint, const Engine::Camera* eventCamera) {
  if (!polygon) polygon = GetComponent<Engine::PolygonCollider2D>();
  const Engine::PolygonCollider2D* p = polygon.Get();
  if (!p) return false;
  // With no event camera the screen point is tested unconverted, so the collider must lie in
  // screen coordinates.
  if (!eventCamera) return p->OverlapPoint(screenPoint);
  const Engine::Vector3 w = eventCamera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
  return p->OverlapPoint({w.x, w.y});
}

void UIGradient::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UIGradient>("Velmora.UIGradient")
      .Field("graphic", &UIGradient::graphic)
      .Field("gradientMode", &UIGradient::gradientMode)
      .Field("gradientDir", &UIGradient::gradientDir)
      .Field("overwriteAllColor", &UIGradient::overwriteAllColor)
      .Field("vertex1", &UIGradient::vertex1)
      .Field("vertex2", &UIGradient::vertex2);
}
void UIFlippable::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UIFlippable>("Velmora.UIFlippable")
      .Field("horizontal", &UIFlippable::horizontal)
      .Field("veritical", &UIFlippable::veritical);
}
// The qualified name keeps this class apart from the UIBlock registered by the Game namespace.
void UIBlock::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UIBlock>("Velmora.UIBlock")
      .Field("raycastTarget", &UIBlock::raycastTarget_);
}
void UIBlockPolygon::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UIBlockPolygon>("Velmora.UIBlockPolygon")
      .Field("raycastTarget", &UIBlockPolygon::raycastTarget_);
}

}  // namespace Velmora
