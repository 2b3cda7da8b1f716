#pragma once
// What the diagnostics overlay's window and docks draw: bench tabs and dock items.

#include <string>

#include "engine/gui/Gui.h"

namespace Velmora {

enum class DiagnosticsDockAnchor { None = 0, TopLeft = 1, TopRight = 2, BottomLeft = 3, BottomRight = 4 };

// Something that docks a few lines of live information in a corner of the screen.
class IDiagnosticsDockItem {
 public:
  virtual ~IDiagnosticsDockItem() = default;
  virtual DiagnosticsDockAnchor GetDockAnchor() const = 0;
  virtual void DrawDock(Engine::GUIStyle& style) = 0;
};

// A tab of the bench window.
class IDiagnosticsBenchPanel {
 public:
  virtual ~IDiagnosticsBenchPanel() = default;
  virtual std::string GetTitle() const = 0;
  virtual void DrawPanel() = 0;
};

}  // namespace Velmora
