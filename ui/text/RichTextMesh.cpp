// The drawing and interaction side of the rich text: the mesh build (sprite quads, glyphs,
// link boxes and underlines in one mesh), clicks on links, the animation of sprites and
// the textures the component puts into the shared UI material key.
#include <algorithm>
#include <cmath>

#include "engine/core/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/text/RichText.h"

namespace Game {
namespace {

// The tangent that tells the shared UI material which texture a vertex samples.
constexpr glm::vec4 kFontTextureMask{1, 0, 0, 0};
constexpr glm::vec4 kSlotMasks[RichText::kMaxTextureSlots] = {{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

// The underline is this many units thick, and its caps this many units wide.
constexpr float kUnderlineThickness = 4;
constexpr float kUnderlineCap = 5;

glm::vec2 Position2(const Engine::UIVertex& v, float unitScale) {
  return glm::vec2(v.position.x, v.position.y) * unitScale;
}

// A colour as the 8 bits per channel a vertex carries.
Engine::Color To8Bit(const Engine::Color& c) {
  const auto q = [](float v) { return std::round(std::clamp(v, 0.0f, 1.0f) * 255.0f) / 255.0f; };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

}  // namespace

void RichText::OnPopulateMesh(Engine::VertexHelper& vh) {
  vh.Clear();
  if (!font()) return;
  // The underscore request below may grow the font texture; this build draws it anyway.
  const bool wasDisabled = disableFontTextureRebuiltCallback_;
  disableFontTextureRebuiltCallback_ = true;

  const Engine::TextGenerationSettings settings = GetTextGenerationSettings();
  GeneratorPopulate(_parseOutputText);

  const Engine::RectTransform* rt = rectTransform();
  const Engine::Rect rect = rt ? rt->GetRect() : Engine::Rect{};
  const glm::vec2 pivot = Engine::TextAnchorPivot(alignment());
  const glm::vec2 reference{pivot.x == 1 ? rect.xMax() : rect.xMin(),
                            pivot.y == 0 ? rect.yMin() : rect.yMax()};
  const glm::vec2 snapOffset = PixelAdjustPoint(reference) - reference;

  const std::vector<Engine::UIVertex>& verts = cachedTextGenerator().verts();
  const float unitScale = 1.0f / pixelsPerUnit();
  const int n = static_cast<int>(verts.size());

  HandleSpriteTag(vh, settings, snapOffset, verts);

  // The placeholders of a sprite are glyphs like any other, drawn over its quad; the
  // generator's trailing quad is never drawn.
  for (int i = 0; i < n - 4; ++i) {
    const int k = i & 3;
    Engine::UIVertex& v = _tempVerts[k];
    v = verts[static_cast<size_t>(i)];
    v.position *= unitScale;
    if (snapOffset != glm::vec2(0, 0)) {
      v.position.x += snapOffset.x;
      v.position.y += snapOffset.y;
    }
    v.tangent = kFontTextureMask;
    if (k == 3) vh.AddUIVertexQuad(_tempVerts);
  }

  HandleLinkTag(vh, settings, verts, snapOffset);
  disableFontTextureRebuiltCallback_ = wasDisabled;
}

void RichText::HandleSpriteTag(Engine::VertexHelper& vh, const Engine::TextGenerationSettings&,
                               const glm::vec2& snapOffset, const std::vector<Engine::UIVertex>& verts) {
  modifySpDic_.clear();
  const float unitScale = 1.0f / pixelsPerUnit();
  const long drawn = static_cast<long>(verts.size()) - 4;
  int indexCount = 0;
  for (const auto& owned : _spriteTags) {
    RichTextSpriteTag* tag = owned.get();
    if (!tag || !tag->IsValid()) continue;
    const long first = static_cast<long>(tag->GetStartIndex()) * 4 + 3;
    const long last = static_cast<long>(tag->GetEndIndex()) * 4 + 1;
    // Placeholders the rectangle cut off have no quad to sit on. The trailing quad follows the
    // last character that was not cut, so it belongs to none.
    if (first >= drawn || last >= drawn || first < 0 || last < 0) continue;
    const int slot = tag->AtlasIndex();
    if (slot < 0 || slot >= kMaxTextureSlots) continue;

    const glm::vec2 a = Position2(verts[static_cast<size_t>(first)], unitScale);  // bottom-left of the run
    const glm::vec2 b = Position2(verts[static_cast<size_t>(last)], unitScale);   // top-right of the run
    const glm::vec2 centre = (a + b) * 0.5f + snapOffset;
    const glm::vec2 half{tag->Width() * 0.5f, tag->Height() * 0.5f};
    const glm::vec2 lo = centre - half;
    const glm::vec2 hi = centre + half;
    const Engine::Rect& uv = tag->SpriteUvRect();

    Engine::UIVertex quad[4];
    const glm::vec2 corners[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
    const glm::vec2 uvs[4] = {
        {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}, {uv.x, uv.y}};
    for (int k = 0; k < 4; ++k) {
      Engine::UIVertex& v = quad[k];
      v.position = {corners[k].x, corners[k].y, 0};
      v.color = Engine::Color::Clear();
      v.uv0 = {uvs[k].x, uvs[k].y, 0, 0};
      v.normal = {0, 0, 0};
      v.tangent = kSlotMasks[slot];
    }
    modifySpDic_[tag] = ModifySpInfo{tag, indexCount, Engine::Rect{0, 0, 0, 0}};
    vh.AddUIVertexQuad(quad);
    indexCount += 6;
  }
}

void RichText::HandleLinkTag(Engine::VertexHelper& vh, const Engine::TextGenerationSettings&,
                             const std::vector<Engine::UIVertex>& verts, const glm::vec2& snapOffset) {
  GetBounds(vh, mUnderlineTagInfos, verts, snapOffset);
}

void RichText::GetBounds(Engine::VertexHelper& vh, const std::vector<RichTextLinkTag*>& links,
                         const std::vector<Engine::UIVertex>& verts, const glm::vec2& snapOffset) {
  Engine::Font* f = font();
  if (f) f->RequestCharactersInTexture("_", fontSize(), fontStyle());
  const float unitScale = 1.0f / pixelsPerUnit();
  const long n = static_cast<long>(verts.size());
  const std::vector<Engine::UILineInfo>& lines = cachedTextGenerator().lines();
  for (RichTextLinkTag* link : links) {
    if (!link) continue;
    link->Boxes.clear();
    for (const BoxStruct& run : ConstructBox(link->GetStartIndex(), link->GetEndIndex())) {
      long endVertex = static_cast<long>(run.end) * 4 + 1;
      if (endVertex > n) endVertex = n - 2;
      const long startVertex = static_cast<long>(run.start) * 4 + 3;
      // The rest of the link was cut off with the text (the trailing quad, which follows the
      // last character that was not cut, is no character's).
      if (startVertex >= n - 4 || endVertex < 0) break;
      const glm::vec2 a = Position2(verts[static_cast<size_t>(startVertex)], unitScale);
      const glm::vec2 b = Position2(verts[static_cast<size_t>(endVertex)], unitScale);
      const float x = snapOffset.x + a.x;
      const float y = snapOffset.y + a.y;
      const float lineHeight = run.line >= 0 && run.line < static_cast<int>(lines.size())
                                   ? static_cast<float>(lines[run.line].height)
                                   : 0;
      const Engine::Rect box{x, y, std::abs(snapOffset.x + b.x - x), lineHeight * unitScale};
      link->Boxes.push_back(box);
      Engine::Color colour;
      if (link->GetUnderLineColor(colour)) DrawUnderLine(vh, verts[0], {box.x, box.y}, box.width, colour);
    }
  }
}

std::vector<RichText::BoxStruct> RichText::ConstructBox(int startIndex, int endIndex) {
  std::vector<BoxStruct> runs;
  for (int c = startIndex; c <= endIndex; ++c) {
    const int line = GetCharLine(c);
    if (runs.empty() || runs.back().line != line) {
      runs.push_back({line, c, c});
    } else {
      runs.back().end = c;
    }
  }
  return runs;
}

int RichText::GetCharLine(int charIndex) {
  const std::vector<Engine::UILineInfo>& lines = cachedTextGenerator().lines();
  // Lines are in text order, so the last one starting at or before the character is found
  // by halving.
  const auto after = std::upper_bound(lines.begin(), lines.end(), charIndex,
                                      [](int c, const Engine::UILineInfo& l) { return c < l.startCharIdx; });
  return after == lines.begin() ? 0 : static_cast<int>(after - lines.begin()) - 1;
}

void RichText::DrawUnderLine(Engine::VertexHelper& vh, const Engine::UIVertex& templateVertex,
                             const glm::vec2& start, float width, const Engine::Color& colour) {
  Engine::CharacterInfo glyph;
  if (Engine::Font* f = font()) f->GetCharacterInfo(U'_', glyph, fontSize(), fontStyle());
  const float uLeft = glyph.uvTopLeft.x;
  const float uRight = glyph.uvTopRight.x;
  const float vTop = glyph.uvTopLeft.y;
  const float vBottom = glyph.uvBottomLeft.y;
  const float us[4] = {uLeft, uLeft + (uRight - uLeft) / 3, uLeft + (uRight - uLeft) * 2 / 3, uRight};
  const float xs[4] = {start.x, start.x + kUnderlineCap, start.x + width - kUnderlineCap, start.x + width};
  const float yTop = start.y;
  const float yBottom = start.y - kUnderlineThickness;

  Engine::UIVertex quad[4];
  for (Engine::UIVertex& v : quad) {
    v = templateVertex;
    v.color = To8Bit(colour);
  }
  const auto set = [](Engine::UIVertex& v, float x, float y, float u, float vv) {
    v.position = {x, y, 0};
    v.uv0 = {u, vv, 0, 0};
  };
  // Left cap, middle and right cap: each the slice of the glyph's texture under it.
  for (int part = 0; part < 3; ++part) {
    set(quad[0], xs[part], yTop, us[part], vTop);
    set(quad[1], xs[part + 1], yTop, us[part + 1], vTop);
    set(quad[2], xs[part + 1], yBottom, us[part + 1], vBottom);
    set(quad[3], xs[part], yBottom, us[part], vBottom);
    vh.AddUIVertexQuad(quad);
  }
}

void RichText::OnPointerClick(Engine::PointerEventData& e) {
  // The press was seen by the canvas's camera (none for an overlay canvas).
  const Engine::Canvas* canvas = GetCanvas();
  const Engine::Camera* cam = canvas && canvas->GetRenderMode() != Engine::RenderMode::ScreenSpaceOverlay
                                  ? canvas->WorldCamera()
                                  : nullptr;
  Engine::Vector2 local{0, 0};
  const bool inPlane = Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
      rectTransform(), e.position, cam, local);
  if (inPlane) {
    for (RichTextLinkTag* link : mUnderlineTagInfos) {
      if (!link) continue;
      for (const Engine::Rect& box : link->Boxes) {
        if (box.Contains(local)) {
          m_OnClick.Invoke(&link->paramDic);
          return;
        }
      }
    }
  }
  m_OnClick.Invoke(nullptr);
}

void RichText::Update() {
  // An animated tag's clock runs whether or not it is drawn; only a drawn one rebuilds.
  for (const auto& owned : _spriteTags) {
    RichTextSpriteTag* tag = owned.get();
    if (!tag || !tag->IsDy()) continue;
    Engine::Rect frame;
    if (!tag->GetSpriteUvRect(frame)) continue;
    auto drawn = modifySpDic_.find(tag);
    if (drawn == modifySpDic_.end()) continue;
    tag->SetSpriteUvRect(frame);
    drawn->second.UvRect = frame;
    SetVerticesDirty();
  }
}

bool RichText::GetKey(MMTProcesserKey& key) {
  const bool on = IsActiveAndEnabled();
  key.richTextOn = on;
  if (!on) return false;
  for (const auto& [name, record] : rtsDic) {
    if (record.AtlasIndex < 0 || record.AtlasIndex >= kMaxTextureSlots) continue;
    key.SetRichTextTexture(record.AtlasIndex + 1, record.Texure.Get());
  }
  return true;
}

}  // namespace Game
