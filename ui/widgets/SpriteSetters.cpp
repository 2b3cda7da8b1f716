/*
 * Lets callers set sprites by name, or a texture directly, on the image, raw image or selectable
 * of the same object. Each setter looks its element up on first use and remembers it; a missing
 * element makes setters log a warning and getters return an empty result. Names are resolved
 * through the component's atlas. For the two image kinds, showing nothing also disables the
 * element, so its enabled flag follows the content.
 */
#include "ui/widgets/SpriteSetters.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Game {

namespace {

// A setter called on an object that lacks the element it drives: the caller's mistake,
// reported with the object so it can be found, and otherwise ignored.
void LogMissing(const Engine::Component& c, const char* component, const char* element) {
  Engine::Debug::LogWarning(std::string(component) + ": no " + element + " on '" + c.Name() + "'");
}

}  // namespace

// ---------------------------------------------------------------- image sprites

Engine::Image* UIImageSpriteSet::Image() {
  // The lookup repeats as long as nothing is remembered, so an image added later is still found.
  if (!image_) image_ = Engine::Ref<Engine::Image>(GetComponent<Engine::Image>());
  return image_.Get();
}

// A disabled image counts as showing nothing and gives an empty name even if it still holds a
// sprite; Sprite() returns that sprite regardless.
std::string UIImageSpriteSet::SpriteName() {
  Engine::Image* image = Image();
  if (!image || !image->Enabled() || !image->GetSprite()) return {};
  return image->GetSprite()->Name();
}

void UIImageSpriteSet::SetSpriteName(std::string_view name) {
  Engine::Image* image = Image();
  if (!image) return LogMissing(*this, "UIImageSpriteSet", "image");
  // An empty name clears and disables the image. A name for which no sprite is found takes the
  // path below instead and leaves the image enabled without a sprite.
  if (name.empty()) return Show(*image, nullptr);
  if (!atlas) LogMissing(*this, "UIImageSpriteSet", "atlas");
  image->SetEnabled(true);
  Engine::Sprite* sprite = atlas ? atlas->GetSprite(name) : nullptr;
  image->SetSprite(sprite);
  // Without a sprite there is no native size to take, so the image keeps its current one.
  if (autoNative && sprite) image->SetNativeSize();
}

Engine::Sprite* UIImageSpriteSet::Sprite() {
  Engine::Image* image = Image();
  return image ? image->GetSprite() : nullptr;
}

void UIImageSpriteSet::SetSprite(Engine::Sprite* sprite) {
  Engine::Image* image = Image();
  if (!image) return LogMissing(*this, "UIImageSpriteSet", "image");
  // Whatever IsNull counts as null becomes a plain nullptr, so Show can rely on simple pointer
  // tests.
  Show(*image, Engine::IsNull(sprite) ? nullptr : sprite);
}

void UIImageSpriteSet::Show(Engine::Image& image, Engine::Sprite* sprite) {
  image.SetSprite(sprite);
  image.SetEnabled(sprite != nullptr);
  if (sprite && autoNative) image.SetNativeSize();
}

// ---------------------------------------------------------------- raw image textures

Engine::RawImage* UIRawImageSet::RawImage() {
  if (!rawImage_) rawImage_ = Engine::Ref<Engine::RawImage>(GetComponent<Engine::RawImage>());
  return rawImage_.Get();
}

Engine::Texture2D* UIRawImageSet::Texture() {
  Engine::RawImage* raw = RawImage();
  return raw ? raw->GetTexture() : nullptr;
}

// Like the image version, a null texture clears and disables the element, and only a real one can
// resize it.
void UIRawImageSet::SetTexture(Engine::Texture2D* texture) {
  Engine::RawImage* raw = RawImage();
  if (!raw) return LogMissing(*this, "UIRawImageSet", "raw image");
  if (Engine::IsNull(texture)) texture = nullptr;
  raw->SetTexture(texture);
  raw->SetEnabled(texture != nullptr);
  if (texture && autoNative) raw->SetNativeSize();
}

// ---------------------------------------------------------------- selectable state sprites

Engine::Selectable* UISelectableSpriteSet::Selectable() {
  if (!selectable_) selectable_ = Engine::Ref<Engine::Selectable>(GetComponent<Engine::Selectable>());
  return selectable_.Get();
}

// The slot is a pointer to a member of SpriteState, which lets one getter and one setter serve the
// disabled, highlighted and pressed sprites.
std::string UISelectableSpriteSet::Get(Slot slot) {
  Engine::Selectable* s = Selectable();
  if (!s) return {};
  const Engine::Sprite* sprite = (s->GetSpriteState().*slot).Get();
  return sprite ? sprite->Name() : std::string();
}

void UISelectableSpriteSet::Set(Slot slot, std::string_view name) {
  Engine::Selectable* s = Selectable();
  if (!s) return LogMissing(*this, "UISelectableSpriteSet", "selectable");
  // The whole state is read, changed in one slot and written back, so the other slots keep their
  // sprites.
  Engine::SpriteState state = s->GetSpriteState();
  // An empty name or a missing atlas clears the slot, here without a warning.
  state.*slot = Engine::Ref<Engine::Sprite>(name.empty() || !atlas ? nullptr : atlas->GetSprite(name));
  s->SetSpriteState(state);
}

std::string UISelectableSpriteSet::DisabledSprite() { return Get(&Engine::SpriteState::disabledSprite); }
void UISelectableSpriteSet::SetDisabledSprite(std::string_view name) {
  Set(&Engine::SpriteState::disabledSprite, name);
}
std::string UISelectableSpriteSet::HighlightedSprite() {
  return Get(&Engine::SpriteState::highlightedSprite);
}
void UISelectableSpriteSet::SetHighlightedSprite(std::string_view name) {
  Set(&Engine::SpriteState::highlightedSprite, name);
}
std::string UISelectableSpriteSet::PressedSprite() { return Get(&Engine::SpriteState::pressedSprite); }
void UISelectableSpriteSet::SetPressedSprite(std::string_view name) {
  Set(&Engine::SpriteState::pressedSprite, name);
}

}  // namespace Game
