/*
 * Swaps scene-wide render settings around one camera's render, and offers a small helper that
 * saves a camera's image. OnPreRender copies eight settings into saved_ and then writes the
 * component's own; OnPostRender writes saved_ back. The hooks share that single set of saved
 * values, so they must run in strict pairs: a second OnPreRender before the restore would save the
 * component's own values as if they were the scene's.
 */
#include "render/effects/CameraEnvLighting.h"

#include "engine/core/ComponentFields.h"
#include "engine/render/RenderFields.h"
#include "framework/imaging/Screenshot.h"

namespace Velmora {

void CameraEnvLighting::RegisterComponentType() {
  Engine::ComponentRegistry::Register<CameraEnvLighting>("Velmora.CameraEnvLighting")
      .Field("ambientMode", &CameraEnvLighting::ambientMode_)
      .Field("ambientIntensity", &CameraEnvLighting::ambientIntensity_)
      .Field("ambientLight", &CameraEnvLighting::ambientLight_)
      .Field("ambientSkyColor", &CameraEnvLighting::ambientSkyColor_)
      .Field("ambientEquatorColor", &CameraEnvLighting::ambientEquatorColor_)
      .Field("ambientGroundColor", &CameraEnvLighting::ambientGroundColor_)
      .Field("customReflection", &CameraEnvLighting::customReflection_)
      .Field("fog", &CameraEnvLighting::fog_);
}

void CameraEnvLighting::OnPreRender() {
  using Engine::RenderSettings;
  saved_.mode = RenderSettings::ambientMode();
  saved_.intensity = RenderSettings::ambientIntensity();
  saved_.light = RenderSettings::ambientLight();
  saved_.sky = RenderSettings::ambientSkyColor();
  saved_.equator = RenderSettings::ambientEquatorColor();
  saved_.ground = RenderSettings::ambientGroundColor();
  saved_.reflection = Engine::Ref<Engine::Object>(RenderSettings::customReflection());
  saved_.fog = RenderSettings::fog();
  // The reads above must all come before these writes; a setting saved after its own write would
  // bring back the camera's value instead of the scene's.
  RenderSettings::SetAmbientMode(ambientMode_);
  RenderSettings::SetAmbientIntensity(ambientIntensity_);
  RenderSettings::SetAmbientLight(ambientLight_);
  RenderSettings::SetAmbientSkyColor(ambientSkyColor_);
  RenderSettings::SetAmbientEquatorColor(ambientEquatorColor_);
  RenderSettings::SetAmbientGroundColor(ambientGroundColor_);
  RenderSettings::SetCustomReflection(customReflection_.Get());
  RenderSettings::SetFog(fog_);
}

// Writes back all eight values unconditionally, so a change other code makes to one of these
// settings during the render is lost here.
void CameraEnvLighting::OnPostRender() {
  using Engine::RenderSettings;
  RenderSettings::SetAmbientMode(saved_.mode);
  RenderSettings::SetAmbientIntensity(saved_.intensity);
  RenderSettings::SetAmbientLight(saved_.light);
  RenderSettings::SetAmbientSkyColor(saved_.sky);
  RenderSettings::SetAmbientEquatorColor(saved_.equator);
  RenderSettings::SetAmbientGroundColor(saved_.ground);
  RenderSettings::SetCustomReflection(saved_.reflection.Get());
  RenderSettings::SetFog(saved_.fog);
}

// Fixes the encoding to PNG and passes Screenshot's result on unchanged.
bool CameraExtensions::SaveRenderTextureAsPNG(const Engine::Camera& camera, const std::string& fileName) {
  return Screenshot::SaveCameraTarget(camera, fileName, Screenshot::Encoding::PNG, false);
}

}  // namespace Velmora
