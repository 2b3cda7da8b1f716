#pragma once
// The compound rows the diagnostics panels draw with: labelled toggles, sliders, anchor
// and option pickers, the close button, chart pillars and progress bars. Each lays itself
// out in the current GUI layout; "row" is a horizontal group. Main thread, GUI pass only.

#include <string>
#include <string_view>
#include <vector>

#include "device/diagnostics/DiagnosticsTypes.h"
#include "engine/gui/Gui.h"

namespace Velmora {

class DiagnosticsGUI {
 public:
  // The label, then a toolbar of the five anchor icons with `anchor` selected.
  static DiagnosticsDockAnchor Anchor(DiagnosticsDockAnchor anchor, std::string_view label);
  static int Selection(int index, std::string_view label, const std::vector<std::string>& options);
  // The label, then "ON" and "OFF" cells (200 wide); true exactly when "ON" is selected.
  static bool Toggle(bool toggle, std::string_view label);
  // The label (200 wide), the slider, 10 units of space and the value with two decimals.
  static float SliderLabel(float value, std::string_view label, float min, float max);
  // True in the pass in which it is clicked.
  static bool CloseButton();
  // A column maxLength high: maxLength − length of space above a pillar of length.
  static void ChartPillar(float length, float maxLength);
  static void Progress(float length, float maxLength, float height);

  // The icons, made on first use and kept: close, then the anchors in enumeration order.
  static const Engine::Texture2D* CloseIcon();
  static const std::vector<const Engine::Texture2D*>& AnchorIcons();
};

}  // namespace Velmora
