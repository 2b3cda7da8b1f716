#pragma once
// Sprite atlases: the sprites cut from one texture, looked up by name. An atlas owns
// its sprites, so a Ref<Sprite> to one reads null once the atlas is gone. In a bundle
// an atlas is a data asset of the kind "SpriteAtlas":
//   {"texture": "<texture name>",
//    "sprites": [{"name": "icon", "rect": [x, y, width, height],
//                 "border": [left, bottom, right, top], "pivot": [x, y],
//                 "pixelsPerUnit": 100}, ...]}
// ("border", "pivot" and "pixelsPerUnit" may be left out; names are unique). The texture
// is named only: SetTexture hands the loaded texture to every sprite. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAssets.h"

namespace Engine {

class SpriteAtlas final : public ScriptableObject {
 public:
  static constexpr const char* kDataTypeName = "SpriteAtlas";

  using ScriptableObject::ScriptableObject;

  // The sprite of that name, or null.
  Sprite* GetSprite(std::string_view name) const;
  int spriteCount() const { return static_cast<int>(sprites_.size()); }
  Sprite* SpriteAt(int i) const { return sprites_[static_cast<std::size_t>(i)].get(); }
  // Takes the sprite; false (and the sprite dropped) when the name is taken.
  bool AddSprite(std::unique_ptr<Sprite> sprite);

  const std::string& textureName() const { return textureName_; }
  void SetTextureName(std::string n) { textureName_ = std::move(n); }
  // Gives every sprite this texture.
  void SetTexture(Texture2D* t);

  // Reads the document; null with `error` naming the failing sprite or field.
  static std::unique_ptr<SpriteAtlas> Read(std::string_view document, std::string& error);
  static void RegisterDataAssetType();

 private:
  std::string textureName_;
  std::vector<std::unique_ptr<Sprite>> sprites_;
};

}  // namespace Engine
