#pragma once
// The four panels of the diagnostics overlay: Generic (device and application facts and
// the overlay's own switches), FPS (a frame-rate counter with a chart and a dock line),
// Memory (thresholds and clean-up buttons) and Log (a filterable copy of the engine's
// log). Each is a bench tab; the first three also dock lines in a corner. Their settings
// are content fields of the overlay component. Main thread only.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "device/diagnostics/DiagnosticsTypes.h"
#include "device/diagnostics/FpsCounter.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "framework/text/StringBuilderExtensions.h"

namespace Velmora {

// Each tab is built from titled sections: a label with the title, then a column in the
// skin's text-area style holding the section's rows.
void BeginDiagnosticsSection(std::string_view title);
void EndDiagnosticsSection();

class DeviceInfoPanel final : public IDiagnosticsDockItem, public IDiagnosticsBenchPanel {
 public:
  std::string GetTitle() const override { return "Generic"; }
  DiagnosticsDockAnchor GetDockAnchor() const override { return dockAnchor; }
  void DrawDock(Engine::GUIStyle& style) override;
  void DrawPanel() override;
  bool HotspotTips() const { return hotspotTips; }
  bool ErrorTips() const { return errorTips; }

  // "2.0", "3.0", "4.0", "4.1", "5.0", or "unknown".
  static std::string ShaderLevelText(int level);
  static std::string CpuLine();
  static std::string GpuLine();
  static std::string MemoryLine();
  static std::string ScreenLine();

  bool hotspotTips = true;
  bool errorTips = true;
  DiagnosticsDockAnchor dockAnchor = DiagnosticsDockAnchor::None;
  int dockFontSize = 12;
  bool dockDeviceCPU = true;
  bool dockDeviceGPU = true;
  bool dockDeviceMemory = true;
  bool dockDeviceScreen = true;
};

class FpsDockPanel final : public IDiagnosticsDockItem, public IDiagnosticsBenchPanel {
 public:
  FpsDockPanel() = default;
  FpsDockPanel(const FpsDockPanel& other);
  FpsDockPanel& operator=(const FpsDockPanel& other);

  std::string GetTitle() const override { return "FPS"; }
  DiagnosticsDockAnchor GetDockAnchor() const override { return dockAnchor; }
  void DrawDock(Engine::GUIStyle& style) override;
  void DrawPanel() override;
  void Start() { fpsCounter.Start(); }

  // "47FF6EFF" above the warning value, "FFAD1CFF" above the critical value, else "FF4747FF".
  const char* FpsColor(int fps) const;
  // The dock's first line, rebuilt in the reused builder (its storage: valid until the
  // next build).
  const std::string& BuildDockText();
  const std::string& BuildDockMinMaxText();
  // What 1000 / fps gives, or 0 for no frame rate.
  static float FrameMilliseconds(int fps) { return fps > 0 ? 1000.0f / static_cast<float>(fps) : 0.0f; }

  FpsCounter fpsCounter;
  int warningFPSValue = 50;
  int criticalFPSValue = 20;
  DiagnosticsDockAnchor dockAnchor = DiagnosticsDockAnchor::None;
  int dockFontSize = 12;
  bool dockFPSMillisecond = true;
  bool dockFPSAverage = true;
  bool dockFPSMinMax = true;

 private:
  Game::TextBuilder textBuilder{128};
};

class MemoryPanel final : public IDiagnosticsDockItem, public IDiagnosticsBenchPanel {
 public:
  std::string GetTitle() const override { return "Memory"; }
  DiagnosticsDockAnchor GetDockAnchor() const override { return dockAnchor; }
  // Sets the font size and draws nothing: the stand-in engine has no memory profiler.
  void DrawDock(Engine::GUIStyle& style) override;
  void DrawPanel() override;

  float warningMemoryPercent = 0.6f;
  float criticalMemoryPercent = 0.85f;
  DiagnosticsDockAnchor dockAnchor = DiagnosticsDockAnchor::None;
  int dockFontSize = 12;
  bool dockTotalMemory = true;
  bool dockManagedMemory = true;
};

class LogConsolePanel final : public IDiagnosticsBenchPanel {
 public:
  struct LogEntry {
    Engine::LogType logType = Engine::LogType::Log;
    std::string message;
    std::string stackTrace;
    Engine::LocalDateTime time;
  };

  LogConsolePanel();
  LogConsolePanel(const LogConsolePanel& other);
  LogConsolePanel& operator=(const LogConsolePanel& other);
  ~LogConsolePanel() override;

  std::string GetTitle() const override { return "Log"; }
  void DrawPanel() override;
  // Makes the icons, shows the full list and starts the capture of the engine's log:
  // lines written on the main thread arrive at once, lines of other threads in the next
  // frame, through the main-thread queue.
  void Start();
  void OnLogMessage(std::string_view message, std::string_view stackTrace, Engine::LogType type);
  void Clear();
  void SetFilter(std::string filter);
  void SetShow(bool info, bool warning, bool error);

  bool HasNewError() const { return hasNewError; }
  void SetHasNewError(bool v) { hasNewError = v; }
  // Oldest first; a deque, so dropping the oldest at the limit costs no shift of the rest.
  const std::deque<LogEntry>& Entries() const { return entries; }
  const std::deque<LogEntry>& ShownEntries() const { return filtered ? shownCopy : entries; }
  bool Filtered() const { return filtered; }
  // "Find N matching logs" or "Total N logs".
  std::string CountText() const;
  // The index of the first entry drawn.
  std::size_t FirstShown() const;

  bool showInfo = true;
  bool showWarning = true;
  bool showError = true;
  std::string filter;
  int memoryLimit = 2000;
  int showLimit = 200;

 private:
  void AddEntry(LogEntry entry);
  bool Matches(const LogEntry& e) const;
  void ApplyFilter();
  void DrawEntry(const LogEntry& e, std::size_t index);

  Engine::Vector2 scrollPosition{0, 0};
  std::deque<LogEntry> entries;
  std::deque<LogEntry> shownCopy;  // the filtered snapshot
  bool filtered = false;
  bool hasNewError = false;
  std::shared_ptr<Engine::Texture2D> errorIcon, warningIcon, infoIcon;
  struct Capture;
  std::shared_ptr<Capture> capture_;
};

}  // namespace Velmora
