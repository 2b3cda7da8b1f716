#pragma once
// Data assets and sprites. A data asset (the engine's scriptable object) is a named
// record the game derives its own kinds from (skills, buffs, sound descriptions,
// tables); a sprite is a named region of a texture. Like the other assets they are
// owned by their bundle, so a Ref<T> to one reads null once the bundle was unloaded with
// its objects.
//
// Data assets are authored as one JSON document each and stored in a bundle as
// AssetKind::Data. The payload is the type name on the first line and the document
// after it; the library that owns the type registers a reader for it, so the engine
// opens bundles without knowing the game's types. Registration runs at start-up; reads
// happen on the main thread.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/assets/AssetObjects.h"

namespace Engine {

class ScriptableObject : public Asset {
 public:
  using Asset::Asset;
};

// The region (x, y, width, height) is in texture pixels from the texture's lower-left
// corner. The border (left, bottom, right, top, in pixels) marks the parts a sliced
// image keeps unstretched; the pivot is normalised within the region. A sprite drawn
// at native size covers width / (pixelsPerUnit / 100) UI units (100 pixels a unit is
// the canvas's reference). The texture is a weak handle; textureName names it in a
// bundle until someone resolves it.
class Sprite final : public Asset {
 public:
  using Asset::Asset;
  std::string textureName;
  float x = 0, y = 0, width = 0, height = 0;
  glm::vec4 border{0, 0, 0, 0};
  glm::vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  Ref<Texture2D> texture;

  // The region as uv (min x, min y, max x, max y); the whole texture without one.
  glm::vec4 OuterUV() const;
  // The part inside the border, as uv.
  glm::vec4 InnerUV() const;
};

class DataAssets {
 public:
  // Makes the asset from its document, or returns null with `error` set.
  using Reader = std::function<std::unique_ptr<Asset>(std::string_view document, std::string& error)>;

  // A later registration of the same name replaces the earlier one.
  static void Register(std::string typeName, std::type_index type, Reader reader);
  static bool IsRegistered(std::string_view typeName);

  // "<type name>\n<document>".
  static std::string Payload(std::string_view typeName, std::string_view document);
  // Splits a payload; false when it has no type line.
  static bool Split(std::string_view payload, std::string_view& typeName, std::string_view& document);
  // Reads a payload with the reader of its type; null with `error` naming the type when
  // it is unknown or the reader refuses the document.
  static std::unique_ptr<Asset> Read(std::string_view payload, std::string& error);
};

}  // namespace Engine
