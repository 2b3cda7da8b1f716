#include "shell/scene/ComponentTypes.h"

#include "engine/core/ComponentFields.h"
#include "shell/scene/CameraNoise.h"
#include "shell/scene/CameraRotateAround.h"
#include "shell/scene/FaceToCamera.h"
#include "shell/scene/FreeLookCameraMgr.h"
#include "shell/scene/GameManager.h"
#include "shell/scene/MinimapCamera.h"
#include "shell/scene/ModelCamera.h"
#include "shell/scene/SceneManager.h"

namespace Game {

void RegisterShellSceneComponentTypes() {
  RegisterStartupComponents();
  RegisterSceneComponentTypes();
  Engine::ComponentRegistry::Register<CameraRotateAround>("Game.CameraRotateAround")
      .Field("virCam", &CameraRotateAround::virCam)
      .Field("CenterPos", &CameraRotateAround::CenterPos)
      .Field("isLock", &CameraRotateAround::isLock);
  Engine::ComponentRegistry::Register<FaceToCamera>("Game.FaceToCamera")
      .Field("axis", &FaceToCamera::axis)
      .Field("faceToFace", &FaceToCamera::faceToFace);
  Engine::ComponentRegistry::Register<FreeLookCameraMgr>("Game.FreeLookCameraMgr");
  Engine::ComponentRegistry::Register<MinimapCamera>("Game.MinimapCamera");
  Engine::ComponentRegistry::Register<ModelCameraBrain>("Game.ModelCameraBrain");
  Engine::ComponentRegistry::Register<ModelCameraProperty>("Game.ModelCameraProperty")
      .Field("locked", &ModelCameraProperty::locked);
  Engine::ComponentRegistry::Register<NoiseSwitch>("Game.NoiseSwitch")
      .Field("noiseAssets", &NoiseSwitch::noiseAssets);
}

}  // namespace Game
