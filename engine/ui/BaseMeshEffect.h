#pragma once
// Base of the mesh effects: components that rewrite their graphic's mesh each time it is
// rebuilt. The graphic asks every effect on its object, enabled or not, so an effect
// tests IsActive() itself. Switching an effect on or off asks the graphic to rebuild its
// mesh, so the change shows in the same frame's canvas update. Main thread only.

#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIHooks.h"
#include "engine/ui/VertexHelper.h"

namespace Engine {

class Mesh;

class BaseMeshEffect : public UIBehaviour, public IMeshModifier {
 public:
  // The graphic on the same object (looked up once, again after it was destroyed).
  Graphic* graphic() const;

  void ModifyMesh(VertexHelper& vh) override = 0;
  // The same over a plain mesh: its vertices and triangles go through a vertex builder
  // and come back rewritten.
  void ModifyMesh(Mesh& mesh);

  void OnEnable() override { MarkVerticesDirty(); }
  void OnDisable() override { MarkVerticesDirty(); }

 protected:
  BaseMeshEffect() = default;
  BaseMeshEffect(const BaseMeshEffect& other) : UIBehaviour(other) {}
  void MarkVerticesDirty() const;

 private:
  mutable Ref<Graphic> graphic_;
};

}  // namespace Engine
