#pragma once
// The on-device diagnostics overlay for testers. Invisible (apart from optional pulsing
// marks over its hot spots) until a hot key or a triple tap on a hot spot opens the
// "Diagnostics Bench" window with the Generic, FPS, Memory and Log tabs; independently,
// each panel may dock a few lines of live information in a corner of the screen. The
// game's content places the component in a scene; nothing in the system creates it.
// Everything runs on the main thread: the update, the GUI pass and the counter's frame hook.

#include <optional>
#include <string>
#include <vector>

#include "device/diagnostics/DiagnosticsPanels.h"
#include "device/diagnostics/DiagnosticsTypes.h"
#include "engine/core/Component.h"
#include "engine/gui/Gui.h"
#include "engine/ui/Input.h"

namespace Velmora {

class DiagnosticsSystem;

// How the bench is opened.
class DiagnosticsHotSpots {
 public:
  // True when the user has just triggered the bench: a hot key went down this frame, or a
  // tap on a hot spot ended a sequence of three taps each within 0.5 s of the previous one.
  bool CheckOpen();
  void DrawHotSpotTip();
  void DrawErrorTip();
  void DrawHotSpots(const Engine::Color& color);
  // A stored rectangle in screen pixels from the top edge. The stored width scales the
  // screen height and the stored height the screen width, both by the longer screen side.
  static Engine::Rect ToScreen(const Engine::Rect& stored);

  std::vector<Engine::KeyCode> hotKeys;
  std::vector<Engine::Rect> hotSpots;
  float lastTapTime = 0;
  int tapCount = 0;

 private:
  bool Tapped() const;
};

class DiagnosticsBenchWindow {
 public:
  void AddPanel(IDiagnosticsBenchPanel* panel);
  // Draws the window over the reference canvas; false when its close button was clicked.
  bool Draw(DiagnosticsSystem& system, Engine::Vector2 canvas);
  int SelectedTab() const { return selectedTab; }
  const std::vector<std::string>& TabTitles() const { return tabTitles; }

 private:
  std::vector<IDiagnosticsBenchPanel*> panels;
  std::vector<std::string> tabTitles;
  bool titlesDirty = false;
  int selectedTab = 0;
  Engine::Vector2 scrollPosition{0, 0};
};

class DiagnosticsDockLayout {
 public:
  void AddItem(IDiagnosticsDockItem* item);
  void Draw(Engine::Vector2 canvas);

 private:
  std::vector<IDiagnosticsDockItem*> items;
  std::optional<Engine::GUIStyle> dockStyle;
};

class DiagnosticsSystem final : public Engine::MonoBehaviour, public Engine::IGuiDrawer {
 public:
  ~DiagnosticsSystem() override;
  static DiagnosticsSystem* Instance();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnGUI() override;

  bool BenchOpen() const { return benchOpen; }
  // Opens the bench as the gesture would (a tool that shows it from the start).
  void Open() { benchOpen = true; }
  const DiagnosticsBenchWindow& BenchWindow() const { return benchWindow; }
  // The reference canvas the overlay lays out in: 768 × 1280 on a portrait screen,
  // 1280 × 768 otherwise.
  static Engine::Vector2 Canvas();

  DiagnosticsHotSpots hotspot;
  DeviceInfoPanel generic;
  FpsDockPanel fpsProfiler;
  MemoryPanel memoryProfiler;
  LogConsolePanel log;

 private:
  DiagnosticsBenchWindow benchWindow;
  DiagnosticsDockLayout dockLayout;
  bool benchOpen = false;
  bool registered_ = false;
};

}  // namespace Velmora
