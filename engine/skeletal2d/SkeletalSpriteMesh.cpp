/*
 * Pushes the component's own sorting and materials onto a renderer of the same object. The setters
 * store their value first and then call Apply, which writes all three settings, so a renderer
 * found later still gets the full state.
 */
#include "engine/skeletal2d/SkeletalSpriteMesh.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/render/MaterialField.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {

Renderer* SkeletalSpriteMesh::CachedRenderer() {
  if (!renderer_) {
    Renderer* r = GetComponent<Renderer>();
    // An object being destroyed gets no new renderer; the result is then null and Apply does
    // nothing.
    if (!r && gameObject() && !gameObject()->IsDestroying()) r = gameObject()->AddComponent<MeshRenderer>();
    renderer_ = r;
  }
  return renderer_.Get();
}

void SkeletalSpriteMesh::SetSortingOrder(int order) {
  sortingOrder_ = order;
  Apply();
}

void SkeletalSpriteMesh::SetSortingLayerID(int id) {
  sortingLayerID_ = id;
  Apply();
}

void SkeletalSpriteMesh::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
  sharedMaterials_ = std::move(m);
  Apply();
}

void SkeletalSpriteMesh::Apply() {
  Renderer* r = CachedRenderer();
  if (!r) return;
  r->SetSortingOrder(sortingOrder_);
  r->SetSortingLayerID(sortingLayerID_);
  // The comparison avoids a reassignment when nothing changed. Copies made by the renderer's
  // materials() differ from the shared pointers, so they are replaced here.
  if (r->sharedMaterials() != sharedMaterials_) r->AssignSharedMaterials(sharedMaterials_);
}

void SkeletalSpriteMesh::RegisterComponentType() {
  ComponentRegistry::Register<SkeletalSpriteMesh>("SkeletalSpriteMesh")
      .Field("sortingOrder", &SkeletalSpriteMesh::sortingOrder_)
      .Field("sortingLayerID", &SkeletalSpriteMesh::sortingLayerID_)
      .Field("sharedMaterials", &SkeletalSpriteMesh::sharedMaterials_);
}

}  // namespace Engine
