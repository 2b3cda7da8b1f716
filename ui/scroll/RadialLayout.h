#pragma once
// A layout group that puts its children on a circle of radius `distance` around the
// group's pivot: the first at `startAngle` degrees (counter-clockwise from +x), the
// others `(maxAngle - minAngle) / children` apart. Every child counts, active or
// not, so a span of 360 spreads them evenly with no duplicate at the end. Each child
// gets its pivot and anchors centred, and its anchors, anchored position and pivot
// are recorded as driven. Arranged when enabled and in both layout-input steps.
// Main thread only.

#include "engine/ui/LayoutGroup.h"

namespace Velmora {

class RadialLayout : public Engine::LayoutGroup {
 public:
  RadialLayout() = default;
  RadialLayout(const RadialLayout& other)
      : Engine::LayoutGroup(other),
        distance_(other.distance_),
        minAngle_(other.minAngle_),
        maxAngle_(other.maxAngle_),
        startAngle_(other.startAngle_) {}

  float distance() const { return distance_; }
  void SetDistance(float d) { SetProperty(distance_, d); }
  float minAngle() const { return minAngle_; }
  void SetMinAngle(float a) { SetProperty(minAngle_, a); }
  float maxAngle() const { return maxAngle_; }
  void SetMaxAngle(float a) { SetProperty(maxAngle_, a); }
  float startAngle() const { return startAngle_; }
  void SetStartAngle(float a) { SetProperty(startAngle_, a); }

  void ArrangeChildren();

  void OnEnable() override;
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { ArrangeChildren(); }
  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override {}

  static void RegisterComponentType();

 private:
  float distance_ = 0.0f;
  float minAngle_ = 0.0f;
  float maxAngle_ = 0.0f;
  float startAngle_ = 0.0f;
};

}  // namespace Velmora
