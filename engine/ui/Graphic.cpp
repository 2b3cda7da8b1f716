#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"

namespace Engine {

Graphic::Graphic(const Graphic& other)
    : UIBehaviour(other),
      color_(other.color_),
      raycastTarget_(other.raycastTarget_),
      material_(other.material_) {}

void Graphic::SetColor(const Color& c) {
  if (color_ == c) return;
  color_ = c;
  SetVerticesDirty();
}

Material* Graphic::GetMaterial() const {
  return material_ ? material_.get() : DefaultGraphicMaterial().get();
}

void Graphic::SetMaterial(std::shared_ptr<Material> m) {
  if (material_ == m) return;
  material_ = std::move(m);
  SetMaterialDirty();
}

const std::shared_ptr<Material>& Graphic::DefaultGraphicMaterial() {
  static const std::shared_ptr<Material> m = Material::Create("UI/Default");
  return m;
}

Canvas* Graphic::GetCanvas() const {
  if (Canvas* c = cachedCanvas_.Get()) return c;
  for (const Transform* t = transform(); t; t = t->Parent()) {
    if (!t->gameObject()->ActiveInHierarchy()) continue;
    for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
      if (c->Enabled()) {
        cachedCanvas_ = c;
        return c;
      }
  }
  return nullptr;
}

}  // namespace Engine
