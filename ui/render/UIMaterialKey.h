#pragma once
// The shared UI material key: what the components on a graphic's object want of the
// material it renders with (grey, soft clip, rich-text textures, model show), written
// by its processors (IMMTProcesser) and turned by the graphic's UIMaterialModifier into
// one counted material per distinct key. The key also carries the stencil values of
// the graphic's base material, so graphics under different masks never share one.
// Textures are weak handles and are compared by identity (their instance id, which
// stays fixed when a texture is destroyed, so a key in the cache never changes).
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Object.h"

namespace Engine {
class Material;
}

namespace Game {

struct MMTStencil {
  int comp = 0, ref = 0, op = 0, writeMask = 0, readMask = 0;
  bool operator==(const MMTStencil&) const = default;
};
static_assert(sizeof(MMTStencil) == 20, "the key hashes and compares the stencil as raw bytes");

struct MMTProcesserKey {
  // What equality compares exactly comes first, so a lookup reads one cache line.
  bool grayOn = false;
  bool softClipOn = false;
  bool richTextOn = false;
  bool modelShow = false;
  MMTStencil stencil;
  int textureIds[3] = {0, 0, 0};  // the rich-text textures' identities (SetRichTextTexture)
  glm::vec4 softClipSize{0, 0, 0, 0};
  Engine::Color grayMaskColor{0, 0, 0, 0};
  Engine::Ref<Engine::Object> richTextAtlasTexture1;
  Engine::Ref<Engine::Object> richTextAtlasTexture2;
  Engine::Ref<Engine::Object> richTextAtlasTexture3;

  // Sets a rich-text slot (1 to 3), remembering the texture's identity.
  void SetRichTextTexture(int slot, Engine::Object* texture);
  int RichTextTextureId(int slot) const { return textureIds[slot < 1 || slot > 3 ? 0 : slot - 1]; }
};

// A component that writes its wishes into the key; true when it wants a shared material.
class IMMTProcesser {
 public:
  virtual ~IMMTProcesser() = default;
  virtual bool GetKey(MMTProcesserKey& key) = 0;
};

class MMTToolkit {
 public:
  // Colours and vectors count as equal within a squared distance of 1e-10.
  static bool Near(const glm::vec4& a, const glm::vec4& b) {
    const glm::vec4 d = a - b;
    return glm::dot(d, d) < 1e-10f;
  }

  // Keys are equal when their variants match and, for each variant that is on, its
  // values: colours and vectors within a squared distance of 1e-10, textures by
  // identity; the stencil values always. The hash takes only what equality compares
  // exactly (the flags, the textures of rich text and the stencil), so keys that
  // differ only within the tolerance share a bucket.
  class KeyEqualityComparer {
   public:
    // Inline: every cache lookup runs both.
    bool Equals(const MMTProcesserKey& x, const MMTProcesserKey& y) const {
      // The four flags and the stencil lie side by side at the front: two block compares.
      if (std::memcmp(&x.grayOn, &y.grayOn, 4) != 0 ||
          std::memcmp(&x.stencil, &y.stencil, sizeof(MMTStencil)) != 0)
        return false;
      if (x.grayOn && !Near(x.grayMaskColor.ToVector(), y.grayMaskColor.ToVector())) return false;
      if (x.softClipOn && !Near(x.softClipSize, y.softClipSize)) return false;
      if (x.richTextOn)
        for (int i = 0; i < 3; ++i)
          if (x.textureIds[i] != y.textureIds[i]) return false;
      return true;
    }
    // Independent products of the exactly compared fields, so the hash is not one long
    // chain of multiplications.
    int GetHashCode(const MMTProcesserKey& key) const {
      std::uint32_t flags;
      std::memcpy(&flags, &key.grayOn, 4);
      std::uint64_t s0, s1;
      std::uint32_t s2;
      const char* st = reinterpret_cast<const char*>(&key.stencil);
      std::memcpy(&s0, st, 8);
      std::memcpy(&s1, st + 8, 8);
      std::memcpy(&s2, st + 16, 4);
      std::uint64_t h = flags ^ s0 * 0x9E3779B97F4A7C15ull ^ s1 * 0xFF51AFD7ED558CCDull ^
                        static_cast<std::uint64_t>(s2) * 0xC4CEB9FE1A85EC53ull;
      if (key.richTextOn)
        h ^=
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.textureIds[0])) *
                0xC2B2AE3D27D4EB4Full ^
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.textureIds[1])) *
                0x165667B19E3779F9ull ^
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.textureIds[2])) * 0x27D4EB2F165667C5ull;
      return static_cast<int>(h ^ (h >> 29));
    }
    bool operator()(const MMTProcesserKey& x, const MMTProcesserKey& y) const { return Equals(x, y); }
    std::size_t operator()(const MMTProcesserKey& key) const {
      return static_cast<std::size_t>(static_cast<unsigned>(GetHashCode(key)));
    }
  };

  static const KeyEqualityComparer& GetKeyComparer() { return s_KeyEqualityComparer; }
  // Writes the key into the material: keywords, values and the stencil.
  static void SetParam(const MMTProcesserKey& key, Engine::Material& material);

  static inline const KeyEqualityComparer s_KeyEqualityComparer{};
};

}  // namespace Game
