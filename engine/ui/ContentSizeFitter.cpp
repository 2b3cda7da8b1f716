/*
 * Turns a fit mode per axis into a size for the object's own rectangle. Setters and enabling only
 * mark the rectangle for layout; FitAlongAxis writes the size later. Its horizontal step must run
 * before the vertical one, because it clears the tracker that both share.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/ComponentFields.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

template <>
struct EnumNames<ContentSizeFitter::FitMode> {
  static constexpr std::pair<const char*, ContentSizeFitter::FitMode> names[] = {
      {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
      {"MinSize", ContentSizeFitter::FitMode::MinSize},
      {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}};
};

void ContentSizeFitter::RegisterComponentType() {
  ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter")
      .Field("horizontalFit", &ContentSizeFitter::horizontalFit_)
      .Field("verticalFit", &ContentSizeFitter::verticalFit_);
}

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
  if (m == horizontalFit_) return;
  horizontalFit_ = m;
  SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
  if (m == verticalFit_) return;
  verticalFit_ = m;
  SetDirty();
}

void ContentSizeFitter::OnDisable() {
  tracker_.Clear();
  // Bypasses SetDirty, whose IsActive test could drop the mark while the component is being
  // disabled.
  LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::SetDirty() {
  if (!IsActive()) return;
  LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::FitAlongAxis(int axis) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const FitMode fit = axis == 0 ? horizontalFit_ : verticalFit_;
  // Cleared before the mode is tested, so an axis switched back to Unconstrained loses its old
  // entry on the next pass.
  if (axis == 0) tracker_.Clear();
  if (fit == FitMode::Unconstrained) return;
  tracker_.Add(this, rt,
               axis == 0 ? DrivenTransformProperties::SizeDeltaX : DrivenTransformProperties::SizeDeltaY);
  const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                             : LayoutUtility::GetPreferredSize(rt, axis);
  rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

}  // namespace Engine
