/*
 * Drives a panel that shows a 3D object through a camera of its own. Awake finds and hides the
 * image, Display ties object, camera, lighting and texture to it, and OnDrag turns the object last
 * displayed. The texture taken in Display is held until OnDestroy gives it back.
 */
#include "ui/effects/UI3DDisplay.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/render/RenderFields.h"
#include "framework/core/ComponentExtensions.h"
#include "render/effects/CameraEnvLighting.h"

namespace Velmora {

// An image set beforehand wins over one on the same object. If neither exists displayImage stays
// null, which Display reports.
void UI3DDisplay::Awake() {
  if (!displayImage) displayImage = GetComponent<Engine::RawImage>();
  // The panel shows nothing before the first display.
  if (Engine::RawImage* img = displayImage.Get()) img->SetEnabled(false);
}

void UI3DDisplay::ApplyLayer(Engine::GameObject* obj, int layer) {
  if (Engine::IsNull(obj)) return;
  obj->SetLayer(layer);
  for (Engine::Transform* child : obj->transform()->Children()) ApplyLayer(child->gameObject(), layer);
}

void UI3DDisplay::Display(Engine::GameObject* displayObject, Engine::Camera* displayCamera) {
  Engine::RawImage* img = displayImage.Get();
  // All three are checked before anything changes, so a refused call leaves an earlier display as
  // it was.
  if (Engine::IsNull(displayObject) || Engine::IsNull(displayCamera) || !img) {
    Engine::Debug::LogError("UI3DDisplay Display: " +
                            std::string(Engine::IsNull(displayObject)   ? "no object"
                                        : Engine::IsNull(displayCamera) ? "no camera"
                                                                        : "no image") +
                            ", panel=" + gameObject()->Name());
    return;
  }
  displayedObject = displayObject;
  displayedCamera = displayCamera;

  // Displaying with the same camera again reuses its lighting component. The settings are copied
  // over on each call, so a changed field takes effect at the next Display.
  auto* lighting = ComponentExtensions::GetOrAddComponent<CameraEnvLighting>(displayCamera);
  lighting->SetAmbientMode(ambientMode);
  lighting->SetAmbientIntensity(ambientIntensity);
  lighting->SetAmbientLight(ambientLight);
  lighting->SetAmbientSkyColor(ambientSkyColor);
  lighting->SetAmbientEquatorColor(ambientEquatorColor);
  lighting->SetAmbientGroundColor(ambientGroundColor);
  lighting->SetCustomReflection(customReflection.Get());
  lighting->SetFog(fog);

  if (!displayTexture) displayTexture = Engine::RenderTexture::GetTemporary(resolutionX, resolutionY, 16);
  img->SetRenderTexture(displayTexture);
  displayCamera->SetTargetTexture(displayTexture);
  // The engine's layers are 0 to 31: a layer past them wraps as the mask bit does, so
  // the camera sees what it was given.
  const int layer = displayLayer & 31;
  // For example layer 33 gives 33 & 31 = 1 and the mask 1 << 1 = 2. The object gets the same
  // wrapped layer, so camera and object agree.
  displayCamera->SetCullingMask(1 << layer);
  ApplyLayer(displayObject, layer);

  displayCamera->SetEnabled(true);
  displayCamera->gameObject()->SetActive(true);
  img->SetEnabled(true);

  displayObject->transform()->SetParent(transform(), true);
  displayCamera->transform()->SetParent(transform(), true);
}

void UI3DDisplay::OnDrag(Engine::PointerEventData& e) {
  Engine::GameObject* obj = displayedObject.Get();
  // A speed of zero or less switches turning off.
  if (!obj || dragSpeed <= 0) return;
  // With speed 10, a horizontal move of 6 and a frame of 0.02 seconds the angle is -(10 * 6 *
  // 0.02) = -1.2; the minus makes a positive move turn the object by a negative angle.
  obj->transform()->Rotate({0, -(dragSpeed * e.delta.x * Engine::Time::DeltaTime()), 0});
}

void UI3DDisplay::OnDestroy() {
  if (displayTexture) Engine::RenderTexture::ReleaseTemporary(displayTexture);
  // Cleared so that a second call does not release the texture twice.
  displayTexture = nullptr;
}

void UI3DDisplay::RemapReferences(const Engine::RefRemap& map) { displayImage = map.Remap(displayImage); }

// The texture and the displayed object and camera are runtime state and are not registered. The
// copy constructor leaves them out as well, so a copy takes its own texture and two panels do not
// release the same one.
void UI3DDisplay::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UI3DDisplay>("Velmora.UI3DDisplay")
      .Field("displayImage", &UI3DDisplay::displayImage)
      .Field("resolutionX", &UI3DDisplay::resolutionX)
      .Field("resolutionY", &UI3DDisplay::resolutionY)
      .Field("displayLayer", &UI3DDisplay::displayLayer)
      .Field("dragSpeed", &UI3DDisplay::dragSpeed)
      .Field("ambientMode", &UI3DDisplay::ambientMode)
      .Field("ambientIntensity", &UI3DDisplay::ambientIntensity)
      .Field("ambientLight", &UI3DDisplay::ambientLight)
      .Field("ambientSkyColor", &UI3DDisplay::ambientSkyColor)
      .Field("ambientEquatorColor", &UI3DDisplay::ambientEquatorColor)
      .Field("ambientGroundColor", &UI3DDisplay::ambientGroundColor)
      .Field("customReflection", &UI3DDisplay::customReflection)
      .Field("fog", &UI3DDisplay::fog);
}

}  // namespace Velmora
