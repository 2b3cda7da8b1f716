#pragma once
// What the scripts change on a UI element without touching the engine's objects: an
// image's sprite by name from an atlas, a raw image's texture, a selectable's state
// sprites by name. Each finds its element on its own object when it is made or first
// used; without one a setter logs and does nothing. Main thread only.

#include <string>
#include <string_view>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/eventsystem/Selectable.h"
#include "engine/ui/Image.h"

namespace Game {

class UIImageSpriteSet : public Engine::MonoBehaviour {
 public:
  UIImageSpriteSet() = default;
  UIImageSpriteSet(const UIImageSpriteSet& other)
      : Engine::MonoBehaviour(other), atlas(other.atlas), autoNative(other.autoNative) {}

  void Awake() override { Image(); }

  // An empty name clears the sprite and hides the image; any other shows the image with
  // the atlas's sprite of that name (none when the atlas lacks it).
  std::string SpriteName();
  void SetSpriteName(std::string_view name);
  // None clears the sprite and hides the image.
  Engine::Sprite* Sprite();
  void SetSprite(Engine::Sprite* sprite);
  Engine::Image* Image();

  Engine::Ref<Engine::SpriteAtlas> atlas;
  bool autoNative = false;

 private:
  void Show(Engine::Image& image, Engine::Sprite* sprite);
  Engine::Ref<Engine::Image> image_;
};

class UIRawImageSet : public Engine::MonoBehaviour {
 public:
  UIRawImageSet() = default;
  UIRawImageSet(const UIRawImageSet& other) : Engine::MonoBehaviour(other), autoNative(other.autoNative) {}

  void Awake() override { RawImage(); }

  // None clears the texture and hides the raw image.
  Engine::Texture2D* Texture();
  void SetTexture(Engine::Texture2D* texture);
  Engine::RawImage* RawImage();

  bool autoNative = false;

 private:
  Engine::Ref<Engine::RawImage> rawImage_;
};

class UISelectableSpriteSet : public Engine::MonoBehaviour {
 public:
  UISelectableSpriteSet() = default;
  UISelectableSpriteSet(const UISelectableSpriteSet& other)
      : Engine::MonoBehaviour(other), atlas(other.atlas) {}

  void Awake() override { Selectable(); }

  // The state sprites by name: an empty name (or one the atlas lacks) sets none; a
  // state without a sprite reads as empty.
  std::string DisabledSprite();
  void SetDisabledSprite(std::string_view name);
  std::string HighlightedSprite();
  void SetHighlightedSprite(std::string_view name);
  std::string PressedSprite();
  void SetPressedSprite(std::string_view name);
  Engine::Selectable* Selectable();

  Engine::Ref<Engine::SpriteAtlas> atlas;

 private:
  using Slot = Engine::Ref<Engine::Sprite> Engine::SpriteState::*;
  std::string Get(Slot slot);
  void Set(Slot slot, std::string_view name);
  Engine::Ref<Engine::Selectable> selectable_;
};

}  // namespace Game
