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

struct MMTProcesserKey {
  bool grayOn = false;
  bool softClipOn = false;
  glm::vec4 softClipSize{0, 0, 0, 0};
  bool richTextOn = false;
  Engine::Ref<Engine::Object> richTextAtlasTexture1;
  Engine::Ref<Engine::Object> richTextAtlasTexture2;
  Engine::Ref<Engine::Object> richTextAtlasTexture3;
  bool modelShow = false;
  Engine::Color grayMaskColor{0, 0, 0, 0};
  MMTStencil stencil;

  // Sets a rich-text slot (1 to 3), remembering the texture's identity.
  void SetRichTextTexture(int slot, Engine::Object* texture);
  int RichTextTextureId(int slot) const { return textureIds[slot < 1 || slot > 3 ? 0 : slot - 1]; }

  int textureIds[3] = {0, 0, 0};
};

// A component that writes its wishes into the key; true when it wants a shared material.
class IMMTProcesser {
 public:
  virtual ~IMMTProcesser() = default;
  virtual bool GetKey(MMTProcesserKey& key) = 0;
};

class MMTToolkit {
 public:
  // Keys are equal when their variants match and, for each variant that is on, its
  // values: colours and vectors within a squared distance of 1e-10, textures by
  // identity; the stencil values always. The hash takes only what equality compares
  // exactly (the flags, the textures of rich text and the stencil), so keys that
  // differ only within the tolerance share a bucket.
  class KeyEqualityComparer {
   public:
    bool Equals(const MMTProcesserKey& x, const MMTProcesserKey& y) const;
    int GetHashCode(const MMTProcesserKey& key) const;
    bool operator()(const MMTProcesserKey& x, const MMTProcesserKey& y) const { return Equals(x, y); }
    std::size_t operator()(const MMTProcesserKey& key) const {
      return static_cast<std::size_t>(static_cast<unsigned>(GetHashCode(key)));
    }
  };

  static const KeyEqualityComparer& GetKeyComparer();
  // Writes the key into the material: keywords, values and the stencil.
  static void SetParam(const MMTProcesserKey& key, Engine::Material& material);

  static inline const KeyEqualityComparer s_KeyEqualityComparer{};
};

}  // namespace Game
