/*
 * Handles cache misses: Insert finds a slot for a new key, growing the table if needed, and Build
 * fills it with a configured copy. The inline lookup calls Build directly for a destroyed variant,
 * so the count rises only in Insert.
 */
#include "render/effects/RendererMaterialVariantCache.h"

#include <utility>

namespace Velmora {

const std::shared_ptr<Engine::Material>& RendererMaterialVariantCache::Build(Slot& slot,
                                                                             const Engine::Material& source) {
  auto copy = Engine::Material::CreateCopy(source);
  copy->SetHideFlags(Engine::HideFlags::DontSave);
  // A queue of -1 keeps the one copied from the source.
  if (slot.key.renderQueue != -1) copy->SetRenderQueue(slot.key.renderQueue);
  for (int index : slot.key.keywords) {
    const std::string& name = ShaderKeywords::GetKeywordName(index);
    if (!name.empty()) copy->EnableKeyword(name);  // a name never registered enables nothing
  }
  // Read before the move below empties `copy`.
  slot.life = copy->Life().get();
  slot.variant = std::move(copy);
  return slot.variant;
}

const std::shared_ptr<Engine::Material>& RendererMaterialVariantCache::Insert(const Engine::Material& source,
                                                                              const VariantKey& key) {
  // With 16 slots the ninth entry gives 18 > 16 and doubles the table to 32. The empty slots this
  // guarantees are what ends each probe.
  if (2 * (count_ + 1) > slots_.size()) {
    std::vector<Slot> old = std::move(slots_);
    const std::size_t size = old.empty() ? 16 : 2 * old.size();
    slots_ = std::vector<Slot>(size);
    // Sixteen slots take four halvings, so the shift becomes 60 and the top four hash bits give an
    // index from 0 to 15.
    shift_ = 64;
    for (std::size_t n = size; n > 1; n >>= 1) --shift_;
    for (Slot& moved : old) {
      if (!moved.life) continue;
      std::size_t i = SlotOf(moved.key);
      while (slots_[i].life) i = (i + 1) & (size - 1);
      slots_[i] = std::move(moved);
    }
  }
  std::size_t i = SlotOf(key);
  while (slots_[i].life) i = (i + 1) & (slots_.size() - 1);
  Slot& slot = slots_[i];
  slot.key = key;
  ++count_;
  return Build(slot, source);
}

}  // namespace Velmora
