/*
 * Makes five world component types known to the engine in one call: three through their own static
 * registration functions, and two directly in the component registry, under the names spelled out
 * here.
 */
#include "shell/world/ComponentTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "shell/world/EditorSceneObjDataHolder.h"
#include "shell/world/SceneEditorMainRole.h"
#include "shell/world/TargetArrow.h"
#include "shell/world/TerrainCollider.h"
#include "shell/world/TransformByTarget.h"

namespace Game {

void RegisterWorldComponentTypes() {
  TransformByTarget::RegisterComponentType();
  TargetArrow::RegisterComponentType();
  TerrainCollider::RegisterComponentType();
  Engine::ComponentRegistry::Register<EditorSceneObjDataHolder>("Game.EditorSceneObjDataHolder");
  Engine::ComponentRegistry::Register<SceneEditorMainRole>("Game.SceneEditorMainRole");
}

}  // namespace Game
