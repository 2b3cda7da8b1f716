/*
 * Moves an element in two steps: the target's world position becomes a screen point through the
 * game camera, and that point becomes a world position on the element's own plane through the
 * canvas's camera. Awake caches the rectangle that UpdatePosition needs, Start places the element
 * once, and Update repeats it each frame.
 */
#include "ui/scroll/VelmoraUIFollowTarget.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace Velmora {

void UIFollowTarget::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UIFollowTarget>("Velmora.UIFollowTarget")
      .Field("target", &UIFollowTarget::target_)
      .Field("gameCamera", &UIFollowTarget::gameCamera_)
      .Field("canvas", &UIFollowTarget::canvas_);
}

void UIFollowTarget::RemapReferences(const Engine::RefRemap& map) {
  target_ = map.Remap(target_);
  gameCamera_ = map.Remap(gameCamera_);
  canvas_ = map.Remap(canvas_);
}

void UIFollowTarget::Awake() {
  selfRect_ = gameObject()->TransformAs<Engine::RectTransform>();
  if (!gameCamera_) gameCamera_ = Engine::Camera::Main();
}

void UIFollowTarget::Update() {
  // Tried again each frame, for when no main camera existed at Awake or the one in use has gone; a
  // camera still there is kept.
  if (!gameCamera_) gameCamera_ = Engine::Camera::Main();
  UpdatePosition();
}

Engine::Vector3 UIFollowTarget::CalculateScreenPosition(const Engine::Vector3& position,
                                                        Engine::Camera* camera, Engine::Canvas* canvas,
                                                        Engine::RectTransform* transform) {
  if (Engine::IsNull(camera) || Engine::IsNull(canvas) || Engine::IsNull(transform)) {
    Engine::Debug::LogError(
        "Assertion failed: UIFollowTarget.CalculateScreenPosition needs a camera, a canvas "
        "and a rect transform");
    return Engine::Vector3(0.0f);
  }
  const Engine::Vector2 screen(camera->WorldToScreenPoint(position));
  // An overlay canvas is drawn without a camera, and the utility expects null for it.
  Engine::Camera* through =
      canvas->GetRenderMode() == Engine::RenderMode::ScreenSpaceOverlay ? nullptr : canvas->WorldCamera();
  Engine::Vector3 world;
  if (!Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(transform, screen, through, world))
    return Engine::Vector3(0.0f);
  return world;
}

void UIFollowTarget::UpdatePosition() {
  Engine::Transform* t = target_.Get();
  Engine::Canvas* c = canvas_.Get();
  Engine::Camera* cam = gameCamera_.Get();
  Engine::RectTransform* self = selfRect_.Get();
  // Checked before the call, so an unset target, canvas or camera leaves the element where it is
  // instead of logging an error each frame.
  if (!t || !c || !cam || !self) return;
  self->SetPosition(CalculateScreenPosition(t->Position(), cam, c, self));
}

}  // namespace Velmora
