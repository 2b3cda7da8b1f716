#include "ui/render/UIMaterialKey.h"

#include <functional>

#include "engine/render/Material.h"
#include "render/kit/ShaderPropertyIds.h"

namespace Game {
namespace {

bool Near(const glm::vec4& a, const glm::vec4& b) {
  const glm::vec4 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

void Mix(std::size_t& h, std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }

}  // namespace

void MMTProcesserKey::SetRichTextTexture(int slot, Engine::Object* texture) {
  if (slot < 1 || slot > 3) return;
  Engine::Ref<Engine::Object>* slots[3] = {&richTextAtlasTexture1, &richTextAtlasTexture2,
                                           &richTextAtlasTexture3};
  *slots[slot - 1] = Engine::Ref<Engine::Object>(texture);
  textureIds[slot - 1] = Engine::IsNull(texture) ? 0 : texture->GetInstanceID();
}

bool MMTToolkit::KeyEqualityComparer::Equals(const MMTProcesserKey& x, const MMTProcesserKey& y) const {
  if (x.grayOn != y.grayOn) return false;
  if (x.grayOn && !Near(x.grayMaskColor.ToVector(), y.grayMaskColor.ToVector())) return false;
  if (x.softClipOn != y.softClipOn) return false;
  if (x.softClipOn && !Near(x.softClipSize, y.softClipSize)) return false;
  if (x.richTextOn != y.richTextOn) return false;
  if (x.richTextOn)
    for (int i = 0; i < 3; ++i)
      if (x.textureIds[i] != y.textureIds[i]) return false;
  if (x.modelShow != y.modelShow) return false;
  return x.stencil == y.stencil;
}

int MMTToolkit::KeyEqualityComparer::GetHashCode(const MMTProcesserKey& key) const {
  std::size_t h = (key.grayOn ? 1u : 0u) | (key.softClipOn ? 2u : 0u) | (key.richTextOn ? 4u : 0u) |
                  (key.modelShow ? 8u : 0u);
  if (key.richTextOn)
    for (int id : key.textureIds) Mix(h, std::hash<int>{}(id));
  for (int v :
       {key.stencil.comp, key.stencil.ref, key.stencil.op, key.stencil.writeMask, key.stencil.readMask})
    Mix(h, std::hash<int>{}(v));
  return static_cast<int>(h ^ (h >> 32));
}

const MMTToolkit::KeyEqualityComparer& MMTToolkit::GetKeyComparer() { return s_KeyEqualityComparer; }

void MMTToolkit::SetParam(const MMTProcesserKey& key, Engine::Material& m) {
  if (key.grayOn) {
    m.EnableKeyword("UI_GRAY");
    m.SetColor("_GrayMaskColor", key.grayMaskColor);
  } else {
    m.DisableKeyword("UI_GRAY");
  }
  if (key.softClipOn) {
    m.EnableKeyword("UI_SOFT_CLIP");
    m.SetVector("_SoftSize", key.softClipSize);
  } else {
    m.DisableKeyword("UI_SOFT_CLIP");
  }
  if (key.richTextOn) {
    m.EnableKeyword("UI_RICH_TEXT");
    if (Engine::Object* t = key.richTextAtlasTexture1.Get()) m.SetTexture("_AtlasTex1", t);
    if (Engine::Object* t = key.richTextAtlasTexture2.Get()) m.SetTexture("_AtlasTex2", t);
    if (Engine::Object* t = key.richTextAtlasTexture3.Get()) m.SetTexture("_AtlasTex3", t);
  } else {
    m.DisableKeyword("UI_RICH_TEXT");
  }
  if (key.modelShow) {
    m.EnableKeyword("UI_MODEL_SHOW");
    m.SetInt("_SrcBlend", 1);  // blend factor one
  } else {
    m.DisableKeyword("UI_MODEL_SHOW");
    m.SetInt("_SrcBlend", 5);  // blend factor source alpha
  }
  const int values[5] = {key.stencil.comp, key.stencil.ref, key.stencil.op, key.stencil.writeMask,
                         key.stencil.readMask};
  const char* names[5] = {"_StencilComp", "_Stencil", "_StencilOp", "_StencilWriteMask", "_StencilReadMask"};
  for (int i = 0; i < 5; ++i)
    m.SetFloat(Orlith::ShaderPropertyIds::Get(names[i]), static_cast<float>(values[i]));
}

}  // namespace Game
