#pragma once
// Graphics: what a canvas draws. A graphic has a colour, a material (the shared
// default UI material when none is set) and the canvas it draws into (the nearest
// enabled canvas at or above its object). Changes mark the graphic dirty; the canvas
// rebuilds dirty graphics before drawing, so a setter never rebuilds itself.
// Main thread only.

#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class Graphic : public UIBehaviour {
 public:
  Graphic() = default;
  Graphic(const Graphic& other);

  const Color& GetColor() const { return color_; }
  void SetColor(const Color& c);

  // The material the graphic draws with: its own, or the default UI material.
  Material* GetMaterial() const;
  const std::shared_ptr<Material>& OwnMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> m);
  // Shared by every graphic without a material of its own (shader "UI/Default").
  static const std::shared_ptr<Material>& DefaultGraphicMaterial();

  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool r) { raycastTarget_ = r; }

  // The nearest enabled canvas on an active object at or above this one; null for none.
  Canvas* GetCanvas() const;

  virtual void SetAllDirty() {
    SetVerticesDirty();
    SetMaterialDirty();
  }
  virtual void SetVerticesDirty() { verticesDirty_ = true; }
  virtual void SetMaterialDirty() { materialDirty_ = true; }
  bool VerticesDirty() const { return verticesDirty_; }
  bool MaterialDirty() const { return materialDirty_; }
  // What the canvas calls when it has rebuilt the graphic.
  void ClearDirty() { verticesDirty_ = materialDirty_ = false; }

  void OnEnable() override { SetAllDirty(); }
  void OnDisable() override { cachedCanvas_.Reset(); }
  void OnCanvasHierarchyChanged() override { cachedCanvas_.Reset(); }
  void OnTransformParentChanged() override {
    cachedCanvas_.Reset();
    SetAllDirty();
  }
  void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }

  Color color_ = Color::White();
  bool raycastTarget_ = true;

 private:
  std::shared_ptr<Material> material_;
  mutable Ref<Canvas> cachedCanvas_;
  bool verticesDirty_ = true;
  bool materialDirty_ = true;
};

}  // namespace Engine
