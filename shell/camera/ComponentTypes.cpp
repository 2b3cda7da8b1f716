/*
 * Registers the shell's camera components under the names content uses for them. A chained Field
 * call ties a text name to a member pointer, so a C++ member can be renamed as long as its string
 * stays the same. Members that aren't listed, such as the ones a component fills at run time,
 * can't be set by name through these registrations.
 */
#include "shell/camera/ComponentTypes.h"

#include "engine/core/ComponentFields.h"
#include "shell/camera/CameraNoise.h"
#include "shell/camera/CameraRotateAround.h"
#include "shell/camera/FaceToCamera.h"
#include "shell/camera/FreeLookCameraMgr.h"
#include "shell/camera/MinimapCamera.h"
#include "shell/camera/ModelCamera.h"

namespace Game {

void RegisterShellCameraComponentTypes() {
  Engine::ComponentRegistry::Register<CameraRotateAround>("Game.CameraRotateAround")
      .Field("virCam", &CameraRotateAround::virCam)
      .Field("CenterPos", &CameraRotateAround::CenterPos)
      .Field("dirY", &CameraRotateAround::dirY)
      .Field("isLock", &CameraRotateAround::isLock);
  Engine::ComponentRegistry::Register<FaceToCamera>("Game.FaceToCamera")
      .Field("axis", &FaceToCamera::axis)
      .Field("faceToFace", &FaceToCamera::faceToFace);
  Engine::ComponentRegistry::Register<FreeLookCameraMgr>("Game.FreeLookCameraMgr");
  // This class does its own registration because its fields are private, and their member pointers
  // can be formed only with access to the class.
  MinimapCamera::RegisterComponentType();
  Engine::ComponentRegistry::Register<ModelCameraBrain>("Game.ModelCameraBrain");
  Engine::ComponentRegistry::Register<ModelCameraProperty>("Game.ModelCameraProperty")
      .Field("locked", &ModelCameraProperty::locked)
      .Field("boundMax", &ModelCameraProperty::boundMax)
      .Field("boundMin", &ModelCameraProperty::boundMin);
  Engine::ComponentRegistry::Register<NoiseSwitch>("Game.NoiseSwitch")
      .Field("noiseAssets", &NoiseSwitch::noiseAssets);
}

}  // namespace Game
