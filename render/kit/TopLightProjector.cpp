/*
 * Keeps one projector object above the tracked target's position and publishes its
 * world-to-projector matrix as a global shader value. The static setters go through Instance,
 * which makes the object on demand, except intensity and power, which go straight to the shader
 * globals. Range and enable changes only mark the matrix dirty; the next Update with a live target
 * publishes it.
 */
#include "render/kit/TopLightProjector.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/render/Shader.h"
#include "render/kit/ShaderPropertyIds.h"

namespace Orlith {
namespace {

Engine::Ref<TopLightProjector>& Current() {
  static Engine::Ref<TopLightProjector> current;
  return current;
}

}  // namespace

TopLightProjector* TopLightProjector::Instance() {
  // An object already being destroyed counts as gone, so a call during teardown gets a new
  // projector.
  if (TopLightProjector* p = Current().Get(); p && !p->IsDestroying()) return p;
  Engine::GameObject* go = Engine::GameObject::Create(kObjectName);
  Engine::Object::DontDestroyOnLoad(go);
  go->SetHideFlags(Engine::HideFlags::HideInHierarchy);
  // The direction is set once here; Update moves only the position.
  go->transform()->SetForward(glm::vec3(0, -1, 0));
  auto* p = go->AddComponent<TopLightProjector>();
  Current() = Engine::Ref<TopLightProjector>(p);
  return p;
}

void TopLightProjector::Awake() { own_ = Engine::Ref<Engine::Transform>(transform()); }

void TopLightProjector::SetPosTracking(Engine::GameObject* target) {
  TopLightProjector* p = Instance();
  p->tracked_ = Engine::Ref<Engine::GameObject>(target);
  p->tracedTransform_ = Engine::Ref<Engine::Transform>(target ? target->transform() : nullptr);
}

void TopLightProjector::SetEnable(bool enable) {
  TopLightProjector* p = Instance();
  p->SetEnabled(enable);
  // OnDisable left the identity in the shader, so without this mark a target that stands still
  // would never get its matrix back.
  p->transformDirty_ = true;
}

void TopLightProjector::SetRange(float range) {
  TopLightProjector* p = Instance();
  // Written as a negated comparison so that NaN is refused too.
  if (!(range > 0.0f)) {
    if (!p->rangeWarned_) {
      p->rangeWarned_ = true;
      Engine::Debug::LogWarning("TopLightProjector: range " + std::to_string(range) +
                                " ignored, it must be above 0 (keeping " + std::to_string(p->range_) + ")");
    }
    return;
  }
  p->range_ = range;
  p->transformDirty_ = true;
}

void TopLightProjector::SetIntensity(float intensity) {
  Engine::Shader::SetGlobalFloat(ShaderPropertyIds::Get(ShaderPropertyName::SCENE_TOP_LIGHT_INTENSITY),
                                 intensity);
}

void TopLightProjector::SetPower(float power) {
  Engine::Shader::SetGlobalFloat(ShaderPropertyIds::Get(ShaderPropertyName::SCENE_TOP_LIGHT_POWER), power);
}

void TopLightProjector::Update() {
  Engine::Transform* target = tracedTransform_.Get();
  if (!target || !own_) return;
  const glm::vec3 pos = target->Position();
  if (!transformDirty_ && pos == own_->Position()) return;
  // The move must come first, because Publish reads this transform's matrix.
  own_->SetPosition(pos);
  Publish();
  transformDirty_ = false;
}

void TopLightProjector::Publish() {
  glm::mat4 projection(1.0f);
  // Scales half the range to 1: at range 15 a point 7.5 units to the side lands on 7.5 * 2 / 15 =
  // 1, the edge of the square.
  projection[0][0] = 2.0f / range_;
  projection[1][1] = 2.0f / range_;
  projection[2][2] = -2.0f;
  Engine::Shader::SetGlobalMatrix(
      ShaderPropertyIds::Get(ShaderPropertyName::SCENE_TOP_LIGHT_WORLD2PROJECTOR_MATRIX),
      projection * own_->WorldToLocalMatrix());
}

void TopLightProjector::OnDisable() {
  Engine::Shader::SetGlobalMatrix(
      ShaderPropertyIds::Get(ShaderPropertyName::SCENE_TOP_LIGHT_WORLD2PROJECTOR_MATRIX), glm::mat4(1.0f));
}

}  // namespace Orlith
