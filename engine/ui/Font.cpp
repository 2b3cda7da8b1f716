#include "engine/ui/Font.h"

#include "engine/core/World.h"

namespace Engine {

Font::Font(std::string name, int textureWidth, int textureHeight)
    : Object(std::move(name)),
      material_(Material::Create("UI/Default")),
      texture_(std::make_shared<FontTexture>(Name() + " Texture", textureWidth, textureHeight)) {
  material_->SetTexture("_MainTex", texture_.get());
}

FontTexture* Font::MainTexture() const {
  return material_ ? dynamic_cast<FontTexture*>(material_->GetTexture("_MainTex")) : nullptr;
}

void Font::EnlargeTexture(int width, int height) {
  if (FontTexture* t = MainTexture()) {
    t->width_ = width;
    t->height_ = height;
  }
  TextureRebuilt().Invoke(this);
}

Action<Font*>& Font::TextureRebuilt() {
  static Action<Font*> event;
  static const bool hooked = [] {
    World::AddResetHook([] { event.Clear(); });
    return true;
  }();
  (void)hooked;
  return event;
}

}  // namespace Engine
