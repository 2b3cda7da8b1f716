#pragma once
// Shows a 3D object inside a UI panel: a dedicated camera renders the object, alone on
// its own layer and with its own ambient lighting, into a temporary render texture that
// a raw image of the panel shows; dragging the panel horizontally turns the object
// about its up axis. The texture is taken at the first display and kept (whatever the
// resolution settings become) until the component is destroyed. A display without an
// object, a camera or an image to show it on does nothing but say so. Main thread only.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/eventsystem/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"

namespace Velmora {

class UI3DDisplay : public Engine::MonoBehaviour, public Engine::IDragHandler {
 public:
  UI3DDisplay() = default;
  UI3DDisplay(const UI3DDisplay& o)
      : MonoBehaviour(o),
        displayImage(o.displayImage),
        resolutionX(o.resolutionX),
        resolutionY(o.resolutionY),
        displayLayer(o.displayLayer),
        dragSpeed(o.dragSpeed),
        ambientMode(o.ambientMode),
        ambientIntensity(o.ambientIntensity),
        ambientLight(o.ambientLight),
        ambientSkyColor(o.ambientSkyColor),
        ambientEquatorColor(o.ambientEquatorColor),
        ambientGroundColor(o.ambientGroundColor),
        customReflection(o.customReflection),
        fog(o.fog) {}

  void Display(Engine::GameObject* displayObject, Engine::Camera* displayCamera);
  // Puts the object and, depth first, every descendant on the layer.
  static void ApplyLayer(Engine::GameObject* obj, int layer);

  void Awake() override;
  void OnDestroy() override;
  void OnDrag(Engine::PointerEventData& e) override;
  void RemapReferences(const Engine::RefRemap& map) override;
  static void RegisterComponentType();

  Engine::Ref<Engine::RawImage> displayImage;
  int resolutionX = 512;
  int resolutionY = 512;
  int displayLayer = 0;
  float dragSpeed = 10;
  Engine::AmbientMode ambientMode = static_cast<Engine::AmbientMode>(0);
  float ambientIntensity = 0;
  Engine::Color ambientLight{0, 0, 0, 0};
  Engine::Color ambientSkyColor{0, 0, 0, 0};
  Engine::Color ambientEquatorColor{0, 0, 0, 0};
  Engine::Color ambientGroundColor{0, 0, 0, 0};
  Engine::Ref<Engine::Object> customReflection;
  bool fog = false;

  Engine::RenderTexture* displayTexture = nullptr;
  Engine::Ref<Engine::GameObject> displayedObject;
  Engine::Ref<Engine::Camera> displayedCamera;
};

}  // namespace Velmora
