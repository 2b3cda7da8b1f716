#pragma once
// Sizes its own rectangle, per axis, to the minimum or preferred size that the
// layout elements on its object report (a layout group's totals, a layout element's
// settings), keeping the anchors. Unconstrained leaves the axis alone. Main thread only.

#include "engine/ui/Layout.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  ContentSizeFitter() = default;
  ContentSizeFitter(const ContentSizeFitter& other)
      : UIBehaviour(other), horizontalFit_(other.horizontalFit_), verticalFit_(other.verticalFit_) {}

  FitMode horizontalFit() const { return horizontalFit_; }
  void SetHorizontalFit(FitMode m);
  FitMode verticalFit() const { return verticalFit_; }
  void SetVerticalFit(FitMode m);

  void SetLayoutHorizontal() override { FitAlongAxis(0); }
  void SetLayoutVertical() override { FitAlongAxis(1); }

  void OnEnable() override { SetDirty(); }
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override { SetDirty(); }

  static void RegisterComponentType();

 private:
  void FitAlongAxis(int axis);
  void SetDirty();

  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;
  DrivenRectTransformTracker tracker_;
};

}  // namespace Engine
