#pragma once
// Gives its element the size delta of the root UI canvas (the UI manager's), at the
// end of the frame in which it started, its rectangle's dimensions changed or its
// canvas hierarchy changed; one update is pending at a time. An update whose routine
// ended early (the object was deactivated before the end of the frame) no longer
// counts as pending, so the next change starts a new one. Main thread only.

#include "engine/core/Coroutine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBehaviour.h"

namespace Game {

class UIRootCanvasSizeSync : public Engine::UIBehaviour {
 public:
  UIRootCanvasSizeSync() = default;
  UIRootCanvasSizeSync(const UIRootCanvasSizeSync& other) : Engine::UIBehaviour(other) {}

  // The UI manager's canvas, or null.
  static Engine::Canvas* RootCanvas();
  // Waits for the end of the frame, then copies the size (while still active).
  Engine::Routine UpdateRect();
  bool UpdatePending() const { return pendingUpdate_.IsRunning(); }

  void Start() override { RequestUpdate(); }
  void OnRectTransformDimensionsChange() override { RequestUpdate(); }
  void OnCanvasHierarchyChanged() override { RequestUpdate(); }

  static void RegisterComponentType();

 private:
  void RequestUpdate();

  Engine::Coroutine pendingUpdate_;
};

}  // namespace Game
