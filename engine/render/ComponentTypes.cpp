#include "engine/render/ComponentTypes.h"

#include "engine/core/ComponentFields.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace Engine {

void RegisterRenderComponentTypes() {
  Camera::RegisterComponentType();
  Light::RegisterComponentType();
  Renderer::RegisterComponentType();
  TrailRenderer::RegisterComponentType();
  ComponentRegistry::Register<MeshFilter>("MeshFilter");
  auto meshRenderer = ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
  Renderer::AddLightmapFields(meshRenderer);
  auto skinned = ComponentRegistry::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  Renderer::AddLightmapFields(skinned);
}

}  // namespace Engine
