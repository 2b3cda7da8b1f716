// The drawing side of the rich text: for now the glyphs of the parse output only; the
// sprite quads, link boxes, underlines and clicks come with the mesh build.
#include "engine/ui/RectTransform.h"
#include "ui/text/RichText.h"

namespace Game {

bool RichText::GetKey(MMTProcesserKey& key) {
  const bool on = IsActive();
  key.richTextOn = on;
  if (!on) return false;
  for (const auto& [name, record] : rtsDic)
    if (record.AtlasIndex >= 0 && record.AtlasIndex < kMaxTextureSlots)
      key.SetRichTextTexture(record.AtlasIndex + 1, record.Texure.Get());
  return true;
}

void RichText::OnPointerClick(Engine::PointerEventData&) { m_OnClick.Invoke(nullptr); }

std::vector<RichText::BoxStruct> RichText::ConstructBox(int, int) { return {}; }

int RichText::GetCharLine(int) { return 0; }

void RichText::Update() {
  for (const auto& tag : _spriteTags) {
    if (!tag || !tag->IsDy()) continue;
    Engine::Rect rect;
    if (!tag->GetSpriteUvRect(rect)) continue;
    const auto it = modifySpDic_.find(tag.get());
    if (it == modifySpDic_.end()) continue;
    tag->SetSpriteUvRect(rect);
    it->second.UvRect = rect;
    SetVerticesDirty();
  }
}

void RichText::OnPopulateMesh(Engine::VertexHelper& vh) {
  vh.Clear();
  if (!font()) return;
  GeneratorPopulate(_parseOutputText);
  const std::vector<Engine::UIVertex>& verts = cachedTextGenerator().verts();
  const float unitScale = 1.0f / pixelsPerUnit();
  const int n = static_cast<int>(verts.size());
  for (int i = 0; i < n - 4; ++i) {
    const int k = i & 3;
    _tempVerts[k] = verts[static_cast<std::size_t>(i)];
    _tempVerts[k].position *= unitScale;
    _tempVerts[k].tangent = {1, 0, 0, 0};
    if (k == 3) vh.AddUIVertexQuad(_tempVerts);
  }
}

void RichText::HandleSpriteTag(Engine::VertexHelper&, const Engine::TextGenerationSettings&, const glm::vec2&,
                               const std::vector<Engine::UIVertex>&) {}

void RichText::HandleLinkTag(Engine::VertexHelper&, const Engine::TextGenerationSettings&,
                             const std::vector<Engine::UIVertex>&, const glm::vec2&) {}

void RichText::GetBounds(Engine::VertexHelper&, const std::vector<RichTextLinkTag*>&,
                         const std::vector<Engine::UIVertex>&, const glm::vec2&) {}

void RichText::DrawUnderLine(Engine::VertexHelper&, const Engine::UIVertex&, const glm::vec2&, float,
                             const Engine::Color&) {}

}  // namespace Game
