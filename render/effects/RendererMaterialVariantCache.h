#pragma once
// Process-wide cache of material variants: one copy of a source material per render
// queue and keyword set, shared by every renderer that asks for the same combination.
// Entries are keyed by the source's instance id (never reused by the engine); a
// variant lives until something destroys it and is rebuilt on the next request.
// Callers that keep a variant between requests compare Generation(): it changes when
// the cache is emptied, after which every key gets a fresh copy. Main thread only.

#include <cstdint>
#include <memory>
#include <unordered_map>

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
    auto it = variants_.find(key);
    if (it != variants_.end() && it->second.life->alive) [[likely]]
      return it->second.variant;
    return Build(it, source, key);
  }
  std::size_t Count() const { return variants_.size(); }
  // Empties the cache (tests).
  void Clear() {
    variants_.clear();
    ++generation_;
  }
  // Static so a caller's check needs no first-use guard (the cache is process-wide).
  static std::uint32_t Generation() { return generation_; }

 private:
  friend class Singleton<RendererMaterialVariantCache>;
  RendererMaterialVariantCache() = default;
  struct Entry {
    std::shared_ptr<Engine::Material> variant;
    // The variant's life record, read without touching the variant (kept by it).
    const Engine::ObjectLife* life;
  };
  using Map = std::unordered_map<VariantKey, Entry, VariantKeyComparer>;
  // A fresh copy for `key`, in place of the dead variant at `stale` (or end()).
  const std::shared_ptr<Engine::Material>& Build(Map::iterator stale, const Engine::Material& source,
                                                 const VariantKey& key);
  Map variants_;
  static inline std::uint32_t generation_ = 0;
};

}  // namespace Velmora
