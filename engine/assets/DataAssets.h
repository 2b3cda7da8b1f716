#pragma once
// Data assets and sprites. A data asset (the engine's scriptable object) is a named
// record the game derives its own kinds from (sound descriptions, tables); a sprite is a
// named region of a texture. Like the other assets they are owned by their bundle, so
// a Ref<T> to one reads null once the bundle was unloaded with its objects. Main thread only.

#include <string>

#include "engine/assets/AssetObjects.h"

namespace Engine {

class ScriptableObject : public Asset {
 public:
  using Asset::Asset;
};

class Sprite final : public Asset {
 public:
  using Asset::Asset;
  std::string textureName;
  float x = 0, y = 0, width = 0, height = 0;  // the region, in texture pixels
};

}  // namespace Engine
