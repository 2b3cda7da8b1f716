#pragma once
// Process-wide cache of material variants: one copy of a source material per render
// queue and keyword set, shared by every renderer that asks for the same combination.
// Entries are keyed by the source's instance id (never reused by the engine); a
// variant lives until something destroys it and is rebuilt on the next request.
// Callers that keep a variant between requests compare Generation(): it changes when
// the cache is emptied, after which every key gets a fresh copy. The reference
// GetVariant returns holds until the next request that builds a variant. Main thread
// only.
//
// The entries sit in one open-addressed table (a power-of-two size at most half full,
// linear probing): a lookup is a multiply, a shift and usually one slot, where a node
// map's bucket needs a division and a node of its own. Entries are never taken out
// one by one (a dead variant is rebuilt in its own slot), so probing needs no marks.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "framework/core/Singleton.h"
#include "render/effects/ShaderKeywords.h"

namespace Velmora {

class RendererMaterialVariantCache : public Singleton<RendererMaterialVariantCache> {
 public:
  struct VariantKey {
    int instanceId = 0;
    int renderQueue = -1;
    ShaderKeywords keywords;
    bool operator==(const VariantKey& o) const {
      return instanceId == o.instanceId && renderQueue == o.renderQueue && keywords == o.keywords;
    }
  };
  struct VariantKeyComparer {
    std::size_t operator()(const VariantKey& k) const {
      // Wrapping 32-bit arithmetic, each integer hashing to itself.
      const std::uint32_t h =
          ((static_cast<std::uint32_t>(k.instanceId) * 397u) ^ static_cast<std::uint32_t>(k.renderQueue)) *
              397u ^
          static_cast<std::uint32_t>(k.keywords.keywords);
      return h;
    }
  };

  // The hit path is inline: a wrapper whose keywords change asks once per slot and pass.
  const std::shared_ptr<Engine::Material>& GetVariant(const Engine::Material& source, int renderQueue,
                                                      ShaderKeywords keywords) {
    const VariantKey key{source.GetInstanceID(), renderQueue, keywords};
    if (!slots_.empty()) {
      for (std::size_t i = SlotOf(key);; i = (i + 1) & (slots_.size() - 1)) {
        Slot& slot = slots_[i];
        if (!slot.life) break;  // an empty slot ends the probe: absent
        if (slot.key == key) {
          if (slot.life->alive) [[likely]]
            return slot.variant;
          return Build(slot, source);  // destroyed: a fresh copy in its place
        }
      }
    }
    return Insert(source, key);
  }
  std::size_t Count() const { return count_; }
  // Empties the cache (tests).
  void Clear() {
    slots_.clear();
    count_ = 0;
    ++generation_;
  }
  // Static so a caller's check needs no first-use guard (the cache is process-wide).
  static std::uint32_t Generation() { return generation_; }

 private:
  friend class Singleton<RendererMaterialVariantCache>;
  RendererMaterialVariantCache() = default;
  struct Slot {
    VariantKey key;
    std::shared_ptr<Engine::Material> variant;
    // The variant's life record (kept by it), read without touching the variant;
    // null in an empty slot.
    const Engine::ObjectLife* life = nullptr;
  };
  std::size_t SlotOf(const VariantKey& key) const {
    // Fibonacci hashing spreads the 32-bit hash over the table's index bits.
    const std::uint64_t h = static_cast<std::uint64_t>(VariantKeyComparer{}(key)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> shift_);
  }
  // A fresh copy of `source` for the slot's key.
  const std::shared_ptr<Engine::Material>& Build(Slot& slot, const Engine::Material& source);
  // Takes an empty slot for `key` (growing the table first when it would be over half
  // full) and builds its variant.
  const std::shared_ptr<Engine::Material>& Insert(const Engine::Material& source, const VariantKey& key);

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
  int shift_ = 64;  // 64 - log2(slots_.size())
  static inline std::uint32_t generation_ = 0;
};

}  // namespace Velmora
