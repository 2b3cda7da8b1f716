/*
 * Places the children around a circle and records the properties it drives. Enabling and both
 * layout-input steps lead to ArrangeChildren, which works out each position anew from the fields,
 * so repeated runs give the same result.
 */
#include "ui/scroll/RadialLayout.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutFields.h"

namespace Velmora {

void RadialLayout::RegisterComponentType() {
  auto b = Engine::ComponentRegistry::Register<RadialLayout>("Velmora.RadialLayout");
  Engine::LayoutGroup::BaseFields(b)
      .Field("distance", &RadialLayout::distance_)
      .Field("minAngle", &RadialLayout::minAngle_)
      .Field("maxAngle", &RadialLayout::maxAngle_)
      .Field("startAngle", &RadialLayout::startAngle_);
}

void RadialLayout::OnEnable() {
  Engine::LayoutGroup::OnEnable();
  ArrangeChildren();
}

void RadialLayout::CalculateLayoutInputHorizontal() {
  Engine::LayoutGroup::CalculateLayoutInputHorizontal();
  ArrangeChildren();
}

void RadialLayout::ArrangeChildren() {
  // Cleared first so that a child that has left the group does not stay recorded as driven.
  tracker_.Clear();
  Engine::Transform* self = transform();
  const int n = self->ChildCount();
  if (n == 0) return;
  // Four children over 0 to 360 give a step of 90, so from a start of 0 they stand at 0, 90, 180
  // and 270.
  const float step = (maxAngle_ - minAngle_) / static_cast<float>(n);
  float angle = startAngle_;
  constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
  for (int i = 0; i < n; ++i) {
    auto* child = dynamic_cast<Engine::RectTransform*>(self->GetChild(i));
    if (child) {
      tracker_.Add(this, child,
                   Engine::DrivenTransformProperties::Anchors |
                       Engine::DrivenTransformProperties::AnchoredPosition |
                       Engine::DrivenTransformProperties::Pivot);
      const float rad = angle * kDegToRad;
      child->SetLocalPosition(Engine::Vector3(std::cos(rad), std::sin(rad), 0.0f) * distance_);
      const Engine::Vector2 centre(0.5f, 0.5f);
      child->SetPivot(centre);
      child->SetAnchorMax(centre);
      child->SetAnchorMin(centre);
    }
    // Also advanced for a child that is not a rect transform, which leaves its slot empty.
    angle += step;
  }
}

}  // namespace Velmora
