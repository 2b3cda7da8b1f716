#include "engine/ui/Font.h"

#include "engine/core/World.h"

namespace Engine {

Font::Font(std::string name, int textureWidth, int textureHeight)
    : Object(std::move(name)),
      material(Material::Create("UI/Default")),
      texture(std::make_shared<FontTexture>(Name() + " Texture", textureWidth, textureHeight)) {
  material->SetTexture("_MainTex", texture.get());
}

FontTexture* Font::MainTexture() const {
  return material ? dynamic_cast<FontTexture*>(material->GetTexture("_MainTex")) : nullptr;
}

void Font::EnlargeTexture(int width, int height) {
  if (FontTexture* t = MainTexture()) {
    t->width = width;
    t->height = height;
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
