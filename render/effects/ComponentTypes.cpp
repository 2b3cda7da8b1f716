/*
 * Registers the component types of the render effects under their content names, from a single
 * entry point. Types with a registration function of their own are handed to it; the others are
 * registered here directly, by class and name alone.
 */
#include "render/effects/ComponentTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "render/effects/CameraEnvLighting.h"
#include "render/effects/CustomCulling.h"
#include "render/effects/DayAndNight.h"
#include "render/effects/EffectControl.h"
#include "render/effects/Footprints.h"
#include "render/effects/MaterialTextureRestore.h"
#include "render/effects/MeshGhost.h"
#include "render/effects/RenderTextureQuality.h"
#include "render/effects/RendererEffect.h"
#include "render/effects/RendererMaterial.h"
#include "render/effects/ShaderPropertyType.h"
#include "render/effects/ShowRenderLMParam.h"
#include "render/effects/VelmoraRenderer.h"

namespace Game {

void RegisterEffectComponentTypes() {
  // This call does no registering itself: it refers to a constant whose initialiser names the
  // day-and-night types, which keeps that code linked in.
  RegisterDayAndNightTypes();
  MeshGhost::RegisterComponentType();
  Velmora::EffectControl::RegisterComponentType();
  Velmora::Footprints::RegisterComponentType();
  Engine::ComponentRegistry::Register<Velmora::CameraEnvLighting>("Velmora.CameraEnvLighting");
  // Each string repeats the class's namespace and name, so renaming a class leaves its content
  // name as it was. The unqualified classes below belong to Game, this function's own namespace.
  Engine::ComponentRegistry::Register<Duskmere::CullingCamera>("Duskmere.CullingCamera");
  Engine::ComponentRegistry::Register<MaterialTextureRestore>("Game.MaterialTextureRestore");
  Engine::ComponentRegistry::Register<RenderTextureQualityConfig>("Game.RenderTextureQualityConfig");
  Engine::ComponentRegistry::Register<RenderTextureQualitySetting>("Game.RenderTextureQualitySetting");
  Engine::ComponentRegistry::Register<RendererEffect>("Game.RendererEffect");
  Engine::ComponentRegistry::Register<RendererMaterial>("Game.RendererMaterial");
  Engine::ComponentRegistry::Register<ShaderPropertyType>("Game.ShaderPropertyType");
  Engine::ComponentRegistry::Register<Showcase::ShowRenderLMParam>("Showcase.ShowRenderLMParam");
  Engine::ComponentRegistry::Register<Velmora::VelmoraRenderer>("Velmora.VelmoraRenderer");
}

}  // namespace Game
