#pragma once
// Graphics: what a canvas draws. A graphic has a colour, a material (the shared
// default UI material when none is set), a main texture and the canvas it draws into
// (the nearest enabled canvas at or above its object). Changes mark the graphic dirty
// and queue it with the canvas update (engine/ui/CanvasUpdate.h), whose phase of the
// frame rebuilds it: the vertices (OnPopulateMesh, then every mesh modifier on the
// object in component order) and the material for rendering (the material passed
// through every material modifier on the object in component order) go into the
// graphic's canvas renderer, which the rebuild adds when the object has none. A setter
// never rebuilds, and adding a graphic builds nothing until that phase.
//
// Maskable graphics are the clippables of rectangular masks (engine/ui/RectMask2D.h):
// outside the mask's rectangle their canvas renderer is culled, inside it carries the
// clip rectangle. Main thread only.

#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIHooks.h"

namespace Engine {

class CanvasRenderer;
class RectMask2D;

class Graphic : public UIBehaviour {
 public:
  Graphic() = default;
  Graphic(const Graphic& other);
  ~Graphic() override;

  const Color& GetColor() const { return color_; }
  void SetColor(const Color& c);

  // The material the graphic draws with: its own, or the default UI material.
  Material* GetMaterial() const;
  const std::shared_ptr<Material>& OwnMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> m);
  // Shared by every graphic without a material of its own (shader "UI/Default").
  static const std::shared_ptr<Material>& DefaultGraphicMaterial();
  // GetMaterial passed through every material modifier on the object.
  virtual Material* materialForRendering() const;
  // The texture the draw samples: the material's "_MainTex" here; images and raw
  // images give their sprite's or their own texture.
  virtual Object* mainTexture() const;

  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool r) { raycastTarget_ = r; }

  // The nearest enabled canvas on an active object at or above this one; null for none.
  Canvas* GetCanvas() const;
  // The object's canvas renderer, or null before the first rebuild added one.
  CanvasRenderer* canvasRenderer() const;
  // The same, added when missing (null while the object is being destroyed): for what
  // writes the renderer before the first rebuild, such as a selectable's tint.
  CanvasRenderer* GetOrAddCanvasRenderer();

  virtual void SetAllDirty() {
    SetVerticesDirty();
    SetMaterialDirty();
  }
  virtual void SetVerticesDirty();
  virtual void SetMaterialDirty();
  // Listeners told each time the vertices (or the material) are marked dirty, after
  // the graphic has queued its rebuild; the token removes one.
  Action<>::Token RegisterDirtyVerticesCallback(Events::UIAction callback) {
    return dirtyVertices_.AddListener(std::move(callback));
  }
  void UnregisterDirtyVerticesCallback(Action<>::Token token) { dirtyVertices_.RemoveListener(token); }
  Action<>::Token RegisterDirtyMaterialCallback(Events::UIAction callback) {
    return dirtyMaterial_.AddListener(std::move(callback));
  }
  void UnregisterDirtyMaterialCallback(Action<>::Token token) { dirtyMaterial_.RemoveListener(token); }
  bool VerticesDirty() const { return verticesDirty_; }
  bool MaterialDirty() const { return materialDirty_; }
  // What the canvas calls when it has rebuilt the graphic.
  void ClearDirty() { verticesDirty_ = materialDirty_ = false; }
  // The canvas update's work for this graphic: writes what is dirty into the canvas
  // renderer (adding it when missing) and clears the flags.
  virtual void Rebuild();
  // Times the vertices were built (for tests of the deferral).
  int meshRebuildCount() const { return meshRebuilds_; }

  void OnEnable() override { SetAllDirty(); }
  void OnDisable() override;
  void OnCanvasHierarchyChanged() override {
    cachedCanvas_.Reset();
    SetAllDirty();
  }
  void OnTransformParentChanged() override {
    cachedCanvas_.Reset();
    SetAllDirty();
  }
  void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }

 protected:
  // Kinds fill their meshes in this colour and register both as content fields.
  Color color_ = Color::White();
  bool raycastTarget_ = true;

  // Fills the mesh: by default one quad over the rect in the graphic's colour.
  virtual void OnPopulateMesh(VertexHelper& vh);
  void Queue();

 private:
  std::shared_ptr<Material> material_;
  mutable Ref<Canvas> cachedCanvas_;
  Ref<CanvasRenderer> canvasRenderer_;
  bool verticesDirty_ = true;
  bool materialDirty_ = true;
  bool queued_ = false;
  int meshRebuilds_ = 0;
  Events::UIEvent dirtyVertices_;
  Events::UIEvent dirtyMaterial_;

  friend class CanvasUpdate;
};

// A graphic that rectangular masks clip.
class MaskableGraphic : public Graphic, public IClippable {
 public:
  MaskableGraphic() = default;
  MaskableGraphic(const MaskableGraphic& other) : Graphic(other), maskable_(other.maskable_) {}

  bool maskable() const { return maskable_; }
  void SetMaskable(bool m);
  // The mask this graphic is registered with, or null.
  RectMask2D* ParentMask() const;

  GameObject* ClipGameObject() const override { return gameObject(); }
  RectTransform* ClipRectTransform() const override { return rectTransform(); }
  void RecalculateClipping() override { UpdateClipParent(); }
  void Cull(const Rect& clipRect, bool validRect) override;
  void SetClipRect(const Rect& clipRect, bool validRect) override;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTransformParentChanged() override;
  void OnCanvasHierarchyChanged() override;
  void Rebuild() override;

 protected:
  bool maskable_ = true;

 private:
  void UpdateClipParent();

  Ref<Component> parentMask_;
  bool clipResetPending_ = false;
};

}  // namespace Engine
