/*
 * Runs the virtual cameras: each frame a VirtualCamera places its object by its follow target and
 * then turns it to its look-at target. A FreeLookCamera hands its own target to three child
 * cameras, and CameraNoise only holds settings. Rigs and pipelines are held by references and made
 * or destroyed through the global overrides when set, else as plain child objects. Those overrides
 * and the axis source are shared by all cameras and cleared by world reset hooks.
 */
#include "engine/vcam/VirtualCamera.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Input.h"

namespace Engine {
namespace {

// Holds the axis source in a local static, so it exists at first use and its reset hook is added
// just once. The hook may call Source() again because it runs after this initialisation has ended.
CameraInput::AxisSource& Source() {
  static CameraInput::AxisSource source = [] {
    World::AddResetHook([] { Source() = nullptr; });
    return CameraInput::AxisSource();
  }();
  return source;
}

// The overrides are the package's global state: a fresh world starts without them.
[[maybe_unused]] const bool kOverridesReset = [] {
  // Runs during static initialisation, before any code has to set an override; the constant exists
  // only to trigger it.
  World::AddResetHook([] {
    VirtualCamera::createPipelineOverride = nullptr;
    VirtualCamera::destroyPipelineOverride = nullptr;
    FreeLookCamera::createRigOverride = nullptr;
    FreeLookCamera::destroyRigOverride = nullptr;
  });
  return true;
}();

}  // namespace

VirtualCamera::CreatePipelineOverride VirtualCamera::createPipelineOverride;
VirtualCamera::DestroyPipelineOverride VirtualCamera::destroyPipelineOverride;
FreeLookCamera::CreateRigOverride FreeLookCamera::createRigOverride;
FreeLookCamera::DestroyRigOverride FreeLookCamera::destroyRigOverride;

void VirtualCamera::RegisterComponentType() {
  ComponentRegistry::Register<VirtualCamera>("VirtualCamera")
      .Field("follow", &VirtualCamera::follow_)
      .Field("lookAt", &VirtualCamera::lookAt_)
      .Field("followOffset", &VirtualCamera::followOffset_);
}

void CameraNoise::RegisterComponentType() {
  ComponentRegistry::Register<CameraNoise>("CameraNoise")
      .Field("noiseProfile", &CameraNoise::profile_)
      .Field("amplitudeGain", &CameraNoise::amplitudeGain_)
      .Field("frequencyGain", &CameraNoise::frequencyGain_);
}

void FreeLookCamera::RegisterComponentType() {
  ComponentRegistry::Register<FreeLookCamera>("FreeLookCamera").Field("follow", &FreeLookCamera::follow_);
}

// The copy refers to the same noise profile, so later changes to the profile's values reach both
// stages, while the gains are separate from then on.
VirtualCameraComponent* CameraNoise::CopyTo(GameObject* target) const {
  auto* copy = target->AddComponent<CameraNoise>();
  copy->profile_ = profile_;
  copy->amplitudeGain_ = amplitudeGain_;
  copy->frequencyGain_ = frequencyGain_;
  return copy;
}

// A null target is passed on too, which clears the follow and look-at targets of the live rigs.
// Rigs made later pick up follow_ in CreateRigs.
void FreeLookCamera::SetFollow(Transform* t) {
  follow_ = Ref<Transform>(t);
  for (const Ref<VirtualCamera>& rig : rigs_) {
    if (VirtualCamera* cam = rig.Get()) {
      cam->SetFollow(t);
      cam->SetLookAt(t);
    }
  }
}

void FreeLookCamera::CreateRigs() {
  for (std::size_t i = 0; i < rigs_.size(); ++i) {
    // The old rig stays alive until its replacement is made, so that the override or the default
    // branch can read its settings.
    VirtualCamera* old = rigs_[i].Get();
    VirtualCamera* rig = nullptr;
    if (createRigOverride) {
      rig = createRigOverride(this, kRigNames[i], old);
    } else {
      GameObject* go = GameObject::Create(kRigNames[i], gameObject()->GetScene());
      go->transform()->SetParent(transform(), false);
      rig = go->AddComponent<VirtualCamera>();
      // The follow offset is the one setting the default path carries over; the targets are set
      // below for both paths.
      if (old) rig->SetFollowOffset(old->followOffset());
    }
    rigs_[i] = Ref<VirtualCamera>(rig);
    if (rig) {
      rig->SetFollow(follow_.Get());
      rig->SetLookAt(follow_.Get());
    }
    // An override may return the old rig to keep it, and then it must not be destroyed. If it
    // returns null, the old rig still goes and the slot stays empty.
    if (old && old != rig) DestroyRig(old);
  }
}

void FreeLookCamera::DestroyRig(VirtualCamera* rig) {
  if (destroyRigOverride)
    destroyRigOverride(rig->gameObject());
  else
    Object::Destroy(rig->gameObject());
}

void FreeLookCamera::DestroyRigs() {
  for (Ref<VirtualCamera>& rig : rigs_) {
    VirtualCamera* cam = rig.Get();
    // The slot is emptied before the rig is destroyed, so a destroy override that calls GetRig no
    // longer finds it.
    rig = Ref<VirtualCamera>();
    if (cam) DestroyRig(cam);
  }
}

VirtualCamera* FreeLookCamera::GetRig(int i) const {
  if (i < 0 || i >= static_cast<int>(rigs_.size())) return nullptr;
  return rigs_[static_cast<std::size_t>(i)].Get();
}

void FreeLookCamera::OnDestroy() { DestroyRigs(); }

// The old pipeline goes first, so the camera never refers to two. Null entries in `copyFrom` are
// skipped by the default path but reach an override as they are.
Transform* VirtualCamera::CreatePipeline(const std::vector<VirtualCameraComponent*>& copyFrom) {
  DestroyPipeline();
  Transform* made = nullptr;
  if (createPipelineOverride) {
    made = createPipelineOverride(this, kPipelineName, copyFrom);
  } else {
    GameObject* go = GameObject::Create(kPipelineName, gameObject()->GetScene());
    go->transform()->SetParent(transform(), false);
    for (const VirtualCameraComponent* stage : copyFrom)
      if (stage) stage->CopyTo(go);
    made = go->transform();
  }
  pipeline_ = Ref<Transform>(made);
  return made;
}

void VirtualCamera::DestroyPipeline() {
  Transform* pipeline = pipeline_.Get();
  if (!pipeline) return;
  // Cleared before the destroy call, so Pipeline() already gives null while the override runs and
  // a second DestroyPipeline does nothing.
  pipeline_ = Ref<Transform>();
  if (destroyPipelineOverride)
    destroyPipelineOverride(pipeline->gameObject());
  else
    Object::Destroy(pipeline->gameObject());
}

std::vector<VirtualCameraComponent*> VirtualCamera::ComponentPipeline() const {
  Transform* pipeline = pipeline_.Get();
  if (!pipeline) return {};
  return pipeline->gameObject()->GetComponents<VirtualCameraComponent>();
}

// Roots are searched in the order the scene gives them, and the first usable camera ends the
// search. Disabled or inactive cameras are passed over.
VirtualCamera* VirtualCamera::OfScene(const Scene* scene) {
  if (!scene) return nullptr;
  for (GameObject* root : scene->GetRootGameObjects())
    for (VirtualCamera* cam : root->GetComponentsInChildren<VirtualCamera>())
      if (cam->IsActiveAndEnabled()) return cam;
  return nullptr;
}

void VirtualCamera::LateUpdate() {
  // The move comes before the turn because the look direction depends on the new position. With
  // the target at (10, 0, 0) and an offset of (0, 5, -10), the camera stands at (10, 5, -10) and
  // aims from there.
  if (Transform* follow = follow_.Get()) transform()->SetPosition(follow->Position() + followOffset_);
  if (Transform* target = lookAt_.Get()) {
    // Looking at a point it stands on leaves the rotation as it was.
    if (target->Position() != transform()->Position()) transform()->LookAt(target->Position());
  }
}

// An empty source uninstalls the current one, and GetInputAxis falls back to the engine's input.
void CameraInput::SetInputAxisSource(AxisSource source) { Source() = std::move(source); }
bool CameraInput::HasInputAxisSource() { return static_cast<bool>(Source()); }

float CameraInput::GetInputAxis(std::string_view axisName) {
  const AxisSource& source = Source();
  if (source) return source(std::string(axisName));
  return Input::GetAxis(axisName);
}

}  // namespace Engine
