#pragma once
// The overlay's styles, built in code from the engine's GUI skin so that the overlay needs
// no assets. All twenty are made together on first use, which must be inside the GUI pass
// (they copy the skin's styles). Each is read and replaced through its accessor. Main
// thread only.

#include "engine/gui/Gui.h"

namespace Velmora {

class DiagnosticsSkin {
 public:
  using Style = Engine::GUIStyle;
  static Style& BenchPanel();
  static Style& BenchTitle();
  static Style& BenchTitleLabel();
  static Style& BenchTabbar();
  static Style& BenchContent();
  static Style& BenchButton();
  static Style& BenchToggle();
  static Style& BenchSlider();
  static Style& BenchSliderThumb();
  static Style& CloseButton();
  static Style& AnchorToolbar();
  static Style& ChartPillar();
  static Style& ProgressBackground();
  static Style& Progress();
  static Style& MemoryTitleLabel();
  static Style& MemoryTotalLabel();
  static Style& MemoryUsedLabel();
  static Style& LogIcon();
  static Style& LogItemEvenLine();
  static Style& LogItemOddLine();
};

}  // namespace Velmora
