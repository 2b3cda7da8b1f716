/*
 * Fills the texture part of a material key and writes a finished key into a material. SetParam
 * handles every variant in both directions, on and off, so the resulting keywords do not depend on
 * what the material had before.
 */
#include "ui/render/UIMaterialKey.h"

#include "engine/render/Material.h"
#include "render/kit/ShaderPropertyIds.h"

namespace Game {
// Slots outside 1 to 3 are ignored. The id is stored next to the weak handle because key
// comparison and hashing read only the ids; setting a handle directly would leave them stale.
void MMTProcesserKey::SetRichTextTexture(int slot, Engine::Object* texture) {
  if (slot < 1 || slot > 3) return;
  Engine::Ref<Engine::Object>* slots[3] = {&richTextAtlasTexture1, &richTextAtlasTexture2,
                                           &richTextAtlasTexture3};
  *slots[slot - 1] = Engine::Ref<Engine::Object>(texture);
  textureIds[slot - 1] = Engine::IsNull(texture) ? 0 : texture->GetInstanceID();
}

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
    // An empty slot leaves the material's current texture in place.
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
  // Values and names are paired by index, so both arrays must keep the same order.
  const int values[5] = {key.stencil.comp, key.stencil.ref, key.stencil.op, key.stencil.writeMask,
                         key.stencil.readMask};
  const char* names[5] = {"_StencilComp", "_Stencil", "_StencilOp", "_StencilWriteMask", "_StencilReadMask"};
  for (int i = 0; i < 5; ++i)
    m.SetFloat(Orlith::ShaderPropertyIds::Get(names[i]), static_cast<float>(values[i]));
}

}  // namespace Game
