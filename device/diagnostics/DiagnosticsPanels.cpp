/*
 * Draws the diagnostics panels for device facts, frame rate, memory and the log. DrawPanel draws a
 * panel's full page and writes what its controls return straight into the panel's fields; DrawDock
 * draws a compact form from the same fields. LogConsolePanel also listens to the engine's console:
 * each line reaches OnLogMessage on the main thread, directly or through ToMainThread, and joins a
 * bounded queue that the page shows whole or as a filtered copy. GUI::color and the dock style are
 * shared drawing state, so code that changes the colour puts it back.
 */
#include "device/diagnostics/DiagnosticsPanels.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <mutex>

#include "device/channel/ToMainThread.h"
#include "device/diagnostics/DiagnosticsGUI.h"
#include "device/diagnostics/DiagnosticsSkin.h"
#include "device/diagnostics/TextureMaker.h"
#include "engine/core/Memory.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "framework/text/TextFormat.h"

namespace Velmora {

namespace {

using Engine::Color;
using Engine::GUI;
using Engine::GUILayout;
using Game::StringBuilderExtensions;

std::string Format(std::string_view format, std::vector<Game::FormatArg> args) {
  return Game::FormatComposite(format, args);
}

int64_t I(int v) { return v; }

// A float in the general format of a single-precision number (7 significant digits).
std::string General(float v) {
  // Seven significant digits with sign, point and exponent fit well within 32 bytes. A value of
  // 16.666666 gives 16.66667, and 20 gives 20 without trailing zeros.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

}  // namespace

// Leaves a vertical group open that EndDiagnosticsSection closes, so each call needs its matching
// end before the next section starts. The title is drawn before the group opens and so stands
// above the box.
void BeginDiagnosticsSection(std::string_view title) {
  GUILayout::Label(title);
  GUILayout::BeginVertical(GUI::skin().textArea);
}

void EndDiagnosticsSection() { GUILayout::EndVertical(); }

// --- Generic ---

std::string DeviceInfoPanel::ShaderLevelText(int level) {
  // Only the listed levels have a text; a level between them, such as 45, gives "unknown" and is
  // not rounded to a neighbour.
  switch (level) {
    case 20:
      return "2.0";
    case 30:
      return "3.0";
    case 40:
      return "4.0";
    case 41:
      return "4.1";
    case 50:
      return "5.0";
    default:
      return "unknown";
  }
}

std::string DeviceInfoPanel::CpuLine() {
  return Format("CPU: {0} [{1}] cores",
                {Engine::SystemInfo::processorType(), I(Engine::SystemInfo::processorCount())});
}

std::string DeviceInfoPanel::GpuLine() {
  return Format("GPU: {0}, API: {1}",
                {Engine::SystemInfo::graphicsDeviceName(), Engine::SystemInfo::graphicsDeviceVersion()});
}

std::string DeviceInfoPanel::MemoryLine() {
  return "RAM: " + std::to_string(Engine::SystemInfo::systemMemorySize()) +
         "MB, VRAM: " + std::to_string(Engine::SystemInfo::graphicsMemorySize()) + " MB";
}

std::string DeviceInfoPanel::ScreenLine() {
  const Engine::Resolution r = Engine::Screen::CurrentResolution();
  return Format("Screen: {0}x{1}@{2}Hz, Window: {3}x{4}, DPI: {5}",
                {I(r.width), I(r.height), I(r.refreshRate), I(Engine::Screen::Width()),
                 I(Engine::Screen::Height()), static_cast<double>(Engine::Screen::Dpi())});
}

void DeviceInfoPanel::DrawDock(Engine::GUIStyle& style) {
  // The style is the caller's and keeps this size after the call, so each DrawDock here sets its
  // own size before it draws.
  style.fontSize = dockFontSize;
  if (dockDeviceCPU) GUILayout::Label(CpuLine(), style);
  if (dockDeviceGPU) {
    GUILayout::Label(GpuLine(), style);
    GUILayout::Label(Format("GPU: SM: {0}", {ShaderLevelText(Engine::SystemInfo::graphicsShaderLevel())}),
                     style);
  }
  if (dockDeviceMemory) GUILayout::Label(MemoryLine(), style);
  if (dockDeviceScreen) GUILayout::Label(ScreenLine(), style);
}

void DeviceInfoPanel::DrawPanel() {
  BeginDiagnosticsSection("System: ");
  GUILayout::Label(CpuLine());
  GUILayout::Label(GpuLine());
  GUILayout::Label(MemoryLine());
  GUILayout::Label(ScreenLine());
  EndDiagnosticsSection();

  BeginDiagnosticsSection("Application: ");
  GUILayout::Label(Format("Application version: {0}", {Engine::Application::Version()}));
  GUILayout::Label(Format("Engine version: {0}", {std::string(Engine::Application::EngineVersion())}));
  GUILayout::Label(Format("Company: {0}", {Engine::Application::CompanyName()}));
  GUILayout::Label(Format("Product: {0}", {Engine::Application::ProductName()}));
  GUILayout::Label(Format("Language: {0}", {Engine::Application::SystemLanguage()}));
  EndDiagnosticsSection();

  BeginDiagnosticsSection("Workbench: ");
  // A control returns its state after this pass. Storing it is what makes a click last: otherwise
  // the next pass would draw the old value again.
  hotspotTips = DiagnosticsGUI::Toggle(hotspotTips, "HotSpot Tips");
  errorTips = DiagnosticsGUI::Toggle(errorTips, "Error Tips");
  EndDiagnosticsSection();

  BeginDiagnosticsSection("Docker: ");
  dockAnchor = DiagnosticsGUI::Anchor(dockAnchor, "Dock Anchor");
  // The slider works in floats and the cast drops the fraction, so 12.9 is stored as 12 and the
  // next pass starts from 12.
  dockFontSize = static_cast<int>(
      DiagnosticsGUI::SliderLabel(static_cast<float>(dockFontSize), "Dock Font Size", 5, 25));
  dockDeviceCPU = DiagnosticsGUI::Toggle(dockDeviceCPU, "Dock Device CPU");
  dockDeviceGPU = DiagnosticsGUI::Toggle(dockDeviceGPU, "Dock Device GPU");
  dockDeviceMemory = DiagnosticsGUI::Toggle(dockDeviceMemory, "Dock Device Memory");
  dockDeviceScreen = DiagnosticsGUI::Toggle(dockDeviceScreen, "Dock Device Screen");
  EndDiagnosticsSection();
}

// --- FPS ---

FpsDockPanel::FpsDockPanel(const FpsDockPanel& other)
    : IDiagnosticsDockItem(other),
      IDiagnosticsBenchPanel(other),
      fpsCounter(other.fpsCounter),
      warningFPSValue(other.warningFPSValue),
      criticalFPSValue(other.criticalFPSValue),
      dockAnchor(other.dockAnchor),
      dockFontSize(other.dockFontSize),
      dockFPSMillisecond(other.dockFPSMillisecond),
      dockFPSAverage(other.dockFPSAverage),
      dockFPSMinMax(other.dockFPSMinMax) {}

// Copies the counter and the settings but not textBuilder, whose content is rebuilt for each text.
// A new setting has to be added here, in the copy constructor and in the panel's RecordFields
// list, or it is silently lost on that path.
FpsDockPanel& FpsDockPanel::operator=(const FpsDockPanel& other) {
  fpsCounter = other.fpsCounter;
  warningFPSValue = other.warningFPSValue;
  criticalFPSValue = other.criticalFPSValue;
  dockAnchor = other.dockAnchor;
  dockFontSize = other.dockFontSize;
  dockFPSMillisecond = other.dockFPSMillisecond;
  dockFPSAverage = other.dockFPSAverage;
  dockFPSMinMax = other.dockFPSMinMax;
  return *this;
}

// Both tests are strict: with a warning value of 50 and a critical value of 20, 51 is green, 50
// and 21 are amber, and 20 is red. The warning value is tested first, so amber exists only while
// it is above the critical value; with 30 and 40, a rate of 35 is green and 25 is red.
const char* FpsDockPanel::FpsColor(int fps) const {
  if (fps > warningFPSValue) return "47FF6EFF";
  if (fps > criticalFPSValue) return "FFAD1CFF";
  return "FF4747FF";
}

// This text and the one from BuildDockMinMaxText are built in the same textBuilder. Use the
// returned reference before building the other text, as DrawDock does by drawing each label at
// once.
const std::string& FpsDockPanel::BuildDockText() {
  Game::TextBuilder& sb = textBuilder;
  StringBuilderExtensions::Empty(sb);
  const int current = fpsCounter.CurrentFps();
  sb.Append("<color=#");
  sb.Append(FpsColor(current));
  sb.Append("><b>FPS: ");
  StringBuilderExtensions::Concat(sb, static_cast<int32_t>(current));
  if (dockFPSMillisecond) {
    sb.Append(" [");
    StringBuilderExtensions::Concat(sb, FrameMilliseconds(current));
    sb.Append("ms] ");
  }
  sb.Append("</b></color>");
  if (dockFPSAverage) {
    const int average = fpsCounter.AverageFps();
    sb.Append("<color=#");
    sb.Append(FpsColor(average));
    sb.Append("><b>AVG: ");
    StringBuilderExtensions::Concat(sb, static_cast<int32_t>(average));
    sb.Append("</b></color>");
  }
  return StringBuilderExtensions::GetGarbageFreeString(sb);
}

const std::string& FpsDockPanel::BuildDockMinMaxText() {
  Game::TextBuilder& sb = textBuilder;
  StringBuilderExtensions::Empty(sb);
  const int lo = fpsCounter.MinFps(), hi = fpsCounter.MaxFps();
  sb.Append("<color=#");
  sb.Append(FpsColor(lo));
  sb.Append("><b>MIN: ");
  StringBuilderExtensions::Concat(sb, static_cast<int32_t>(lo));
  sb.Append("</b></color> <color=#");
  sb.Append(FpsColor(hi));
  sb.Append("><b>MAX: ");
  StringBuilderExtensions::Concat(sb, static_cast<int32_t>(hi));
  sb.Append("</b></color>");
  return StringBuilderExtensions::GetGarbageFreeString(sb);
}

void FpsDockPanel::DrawDock(Engine::GUIStyle& style) {
  style.fontSize = dockFontSize;
  GUILayout::Label(BuildDockText(), style);
  if (dockFPSMinMax) GUILayout::Label(BuildDockMinMaxText(), style);
}

void FpsDockPanel::DrawPanel() {
  BeginDiagnosticsSection("Profile Chart: ");
  // The colour applies to whatever is drawn next, so it is saved before the pillars change it and
  // restored before the text line below them.
  const Color saved = GUI::color;
  GUILayout::BeginHorizontal();
  const int maxFps = fpsCounter.MaxFps();
  for (int sample : fpsCounter.Samples()) {
    GUI::color = sample > warningFPSValue    ? Color(0, 1, 0, 1)
                 : sample > criticalFPSValue ? Color(1, 0.92f, 0.016f, 1)
                                             : Color(1, 0, 0, 1);
    // Every sample 0 leaves the highest at 0: no pillar has a height then.
    const float length = maxFps > 0 ? static_cast<float>(sample) * 100.0f / static_cast<float>(maxFps) : 0.0f;
    // Heights are relative to the highest rate: with a maximum of 60, a sample of 30 is 50 high
    // and a sample of 60 fills the full 100.
    DiagnosticsGUI::ChartPillar(length, 100);
  }
  // Pads the chart with empty pillars until the window is full, so it keeps its width: 4 samples
  // in a window of 10 are followed by 6 blanks.
  for (int i = fpsCounter.SampleCount(); i < fpsCounter.SampleWindowLength(); ++i)
    DiagnosticsGUI::ChartPillar(0, 100);
  GUILayout::EndHorizontal();
  GUI::color = saved;
  const int cur = fpsCounter.CurrentFps(), avg = fpsCounter.AverageFps(), lo = fpsCounter.MinFps(),
            hi = fpsCounter.MaxFps();
  // The placeholders are filled by position: a colour and a number for each figure, with the
  // milliseconds as an extra argument after the current rate. A change to the text must keep the
  // argument list in step.
  GUILayout::Label(
      Format("<color=#{0}><b>FPS: {1} [{2}ms]</b></color> <color=#{3}><b>AVG: {4}</b></color> "
             "<color=#{5}><b>MIN: {6}</b></color> <color=#{7}><b>MAX: {8}</b></color>",
             {std::string(FpsColor(cur)), I(cur), General(FrameMilliseconds(cur)), std::string(FpsColor(avg)),
              I(avg), std::string(FpsColor(lo)), I(lo), std::string(FpsColor(hi)), I(hi)}));
  EndDiagnosticsSection();

  BeginDiagnosticsSection("Statistics: ");
  // Goes through the setter on each pass, even when the slider has not moved, and takes the
  // slider's limits from the counter's own constants.
  fpsCounter.SetSampleInterval(DiagnosticsGUI::SliderLabel(
      fpsCounter.SampleInterval(), "Sample Interval: ", FpsCounter::kMinSampleInterval,
      FpsCounter::kMaxSampleInterval));
  fpsCounter.SetSampleWindowLength(static_cast<int>(DiagnosticsGUI::SliderLabel(
      static_cast<float>(fpsCounter.SampleWindowLength()), "Samples Window Length: ", 10, 50)));
  warningFPSValue = static_cast<int>(
      DiagnosticsGUI::SliderLabel(static_cast<float>(warningFPSValue), "FPS Warning Value: ", 0, 100));
  criticalFPSValue = static_cast<int>(
      DiagnosticsGUI::SliderLabel(static_cast<float>(criticalFPSValue), "FPS Critical Value: ", 0, 100));
  EndDiagnosticsSection();

  BeginDiagnosticsSection("Docker: ");
  dockAnchor = DiagnosticsGUI::Anchor(dockAnchor, "Dock Anchor: ");
  dockFontSize = static_cast<int>(
      DiagnosticsGUI::SliderLabel(static_cast<float>(dockFontSize), "Dock Font Size", 5, 25));
  dockFPSAverage = DiagnosticsGUI::Toggle(dockFPSAverage, "Dock FPS Average");
  dockFPSMinMax = DiagnosticsGUI::Toggle(dockFPSMinMax, "Dock FPS Min Max");
  EndDiagnosticsSection();
}

// --- Memory ---

void MemoryPanel::DrawDock(Engine::GUIStyle& style) { style.fontSize = dockFontSize; }

void MemoryPanel::DrawPanel() {
  BeginDiagnosticsSection("Statistics: ");
  GUILayout::Label(
      "<color=#FF4747FF><b>The engine's profiler is disabled: memory information cannot be "
      "shown.</b></color>");
  warningMemoryPercent = DiagnosticsGUI::SliderLabel(warningMemoryPercent, "Memory Warning Percent: ", 0, 1);
  criticalMemoryPercent =
      DiagnosticsGUI::SliderLabel(criticalMemoryPercent, "Critical Warning Percent: ", 0, 1);
  GUILayout::BeginHorizontal();
  // Button is true in the pass in which it is clicked, so a click runs the collection once and not
  // on each redraw.
  if (GUILayout::Button("Collect GC", DiagnosticsSkin::BenchButton())) Engine::GC::Collect();
  if (GUILayout::Button("Unload Unused Assets", DiagnosticsSkin::BenchButton()))
    Engine::Resources::UnloadUnusedAssets();
  GUILayout::EndHorizontal();
  EndDiagnosticsSection();

  BeginDiagnosticsSection("Docker: ");
  dockAnchor = DiagnosticsGUI::Anchor(dockAnchor, "Memory Anchor: ");
  dockFontSize = static_cast<int>(
      DiagnosticsGUI::SliderLabel(static_cast<float>(dockFontSize), "Dock Font Size", 5, 25));
  dockTotalMemory = DiagnosticsGUI::Toggle(dockTotalMemory, "Dock Total Memory: ");
  dockManagedMemory = DiagnosticsGUI::Toggle(dockManagedMemory, "Dock Managed Memory: ");
  EndDiagnosticsSection();
}

// --- Log ---

// The capture's link to its panel. `panel` is read and cleared on the main thread only;
// the console's listener runs on any thread and, off the main thread, only posts.
struct LogConsolePanel::Capture {
  // Not owning, since the panel owns the capture. Null tells a late delivery that the panel is
  // gone.
  LogConsolePanel* panel = nullptr;
  // Holds -1 until AddListener has returned the number that RemoveListener needs.
  int token = -1;
};

LogConsolePanel::LogConsolePanel() = default;

LogConsolePanel::LogConsolePanel(const LogConsolePanel& other)
    : IDiagnosticsBenchPanel(other),
      showInfo(other.showInfo),
      showWarning(other.showWarning),
      showError(other.showError),
      filter(other.filter),
      memoryLimit(other.memoryLimit),
      showLimit(other.showLimit) {}

// Takes over the settings only. Entries, icons and the capture stay with each panel: the capture
// points back at one panel, and if two shared it, destroying one would cut the other off from the
// log.
LogConsolePanel& LogConsolePanel::operator=(const LogConsolePanel& other) {
  showInfo = other.showInfo;
  showWarning = other.showWarning;
  showError = other.showError;
  filter = other.filter;
  memoryLimit = other.memoryLimit;
  showLimit = other.showLimit;
  return *this;
}

LogConsolePanel::~LogConsolePanel() {
  // The engine's log outlives the panel: the capture must not call a panel that is gone.
  if (capture_) {
    // Removing the listener stops new lines, but deliveries already posted to ToMainThread may
    // still be waiting. They find the capture expired or its panel null, and do nothing.
    Engine::Console::RemoveListener(capture_->token);
    capture_->panel = nullptr;
  }
}

void LogConsolePanel::Start() {
  errorIcon = TextureMaker::Dot(64, Color(1, 0, 0, 1), Color::Clear());
  warningIcon = TextureMaker::Dot(64, Color(1, 0.92f, 0.016f, 1), Color::Clear());
  infoIcon = TextureMaker::Dot(64, Color(0, 1, 1, 1), Color::Clear());
  filtered = false;
  shownCopy.clear();
  // A repeated Start remakes the icons and resets the filtered view but keeps the listener; adding
  // a second one would record each line twice.
  if (capture_) return;
  capture_ = std::make_shared<Capture>();
  capture_->panel = this;
  // The console keeps the listener and the queue keeps posted tasks, so both hold a weak reference
  // and neither prolongs the capture's life.
  std::weak_ptr<Capture> weak = capture_;
  // The delivery copies the text and type out of the line, because a posted task runs after this
  // call has returned. It passes an empty stack trace, so entries that arrive this way have none.
  capture_->token = Engine::Console::AddListener([weak](const Engine::LogEntry& line) {
    auto deliver = [weak, text = line.text, type = line.type] {
      if (auto c = weak.lock(); c && c->panel) c->panel->OnLogMessage(text, "", type);
    };
    // A line logged on the main thread is added at once, one from another thread only when the
    // queue is drained. Entries therefore stand in order of delivery, which can differ from the
    // order of logging across threads.
    if (Engine::World::IsMainThread())
      deliver();
    else
      ToMainThread::PostTask(std::move(deliver));
  });
}

void LogConsolePanel::OnLogMessage(std::string_view message, std::string_view stackTrace,
                                   Engine::LogType type) {
  // The time is taken on delivery, so a line posted from another thread carries the time of the
  // drain that ran it.
  AddEntry(LogEntry{type, std::string(message), std::string(stackTrace), Engine::WallClock::Now()});
  // Assert does not raise the flag, in line with Matches, which counts it as information.
  if (type == Engine::LogType::Error || type == Engine::LogType::Exception) hasNewError = true;
}

void LogConsolePanel::AddEntry(LogEntry entry) {
  // The floor of 1 keeps the loop from popping an empty queue when the limit is 0, and a negative
  // limit from becoming a huge unsigned one. If the limit drops to 3 while 5 entries are held,
  // three are removed and the new one makes 3 again.
  const std::size_t limit = static_cast<std::size_t>(std::max(memoryLimit, 1));
  while (entries.size() >= limit) entries.pop_front();
  entries.push_back(std::move(entry));
}

namespace {
// Folds ASCII letters only. Other bytes, including those of multi-byte characters, stay as they
// are and must match exactly.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}
}  // namespace

// An entry must pass both tests: the filter text occurs in its message in either case, and its
// type is switched on. The filter "net" finds "Network lost"; the stack trace is not searched.
bool LogConsolePanel::Matches(const LogEntry& e) const {
  if (!filter.empty() && Lower(e.message).find(Lower(filter)) == std::string::npos) return false;
  switch (e.logType) {
    case Engine::LogType::Error:
    case Engine::LogType::Exception:
      return showError;
    case Engine::LogType::Warning:
      return showWarning;
    case Engine::LogType::Log:
    case Engine::LogType::Assert:
      return showInfo;
  }
  return false;
}

void LogConsolePanel::ApplyFilter() {
  // With nothing to hide the copy is dropped and the entries themselves are shown, so new lines
  // appear without filtering again.
  if (filter.empty() && showInfo && showWarning && showError) {
    filtered = false;
    shownCopy.clear();
    return;
  }
  // The copy is rebuilt from all entries, so loosening the filter brings hidden lines back. It is
  // a snapshot: AddEntry does not extend it, and a change of filter or switches makes a new one.
  shownCopy.clear();
  for (const LogEntry& e : entries)
    if (Matches(e)) shownCopy.push_back(e);
  filtered = true;
}

// The filter and its filtered flag stay as they are, so clearing under an active filter leaves
// CountText reporting 0 matching logs.
void LogConsolePanel::Clear() {
  entries.clear();
  shownCopy.clear();
}

void LogConsolePanel::SetFilter(std::string f) {
  filter = std::move(f);
  ApplyFilter();
}

// The arguments run information, warning, error, the reverse of the order of the buttons in
// DrawPanel. All three are set before the single pass over the entries.
void LogConsolePanel::SetShow(bool info, bool warning, bool error) {
  showInfo = info;
  showWarning = warning;
  showError = error;
  ApplyFilter();
}

std::string LogConsolePanel::CountText() const {
  return filtered ? "Find " + std::to_string(shownCopy.size()) + " matching logs"
                  : "Total " + std::to_string(entries.size()) + " logs";
}

// Returns where the newest showLimit entries begin: with 120 entries and a limit of 100, drawing
// starts at index 20. A limit of 0 or less returns the count itself, so no entry is drawn.
std::size_t LogConsolePanel::FirstShown() const {
  const std::size_t count = ShownEntries().size();
  const std::size_t limit = static_cast<std::size_t>(std::max(showLimit, 0));
  return count > limit ? count - limit : 0;
}

void LogConsolePanel::DrawPanel() {
  GUILayout::BeginHorizontal();
  if (GUILayout::Button("Clear", DiagnosticsSkin::BenchButton(), {GUILayout::Width(60)})) Clear();
  std::string typed = GUILayout::TextField(filter, {GUILayout::Height(20)});
  // Filters only when the text has changed, since ApplyFilter walks and copies the entries and
  // this code runs on each pass.
  if (typed != filter) SetFilter(std::move(typed));
  const Color saved = GUI::color;
  GUI::color = Color(0.75f, 0.5f, 0.5f, 1);
  const bool error =
      GUILayout::Toggle(showError, "Error", DiagnosticsSkin::BenchToggle(), {GUILayout::Width(80)});
  GUI::color = Color(0.95f, 0.95f, 0.3f, 1);
  const bool warning =
      GUILayout::Toggle(showWarning, "Warning", DiagnosticsSkin::BenchToggle(), {GUILayout::Width(80)});
  GUI::color = Color(0.5f, 0.75f, 0.5f, 1);
  const bool info =
      GUILayout::Toggle(showInfo, "Debug", DiagnosticsSkin::BenchToggle(), {GUILayout::Width(80)});
  GUI::color = saved;
  // The new states are held in locals until here, so a change leads to one SetShow call and one
  // filtering.
  if (error != showError || warning != showWarning || info != showInfo) SetShow(info, warning, error);
  GUILayout::EndHorizontal();
  GUILayout::Label(CountText(), {GUILayout::Height(20)});
  GUILayout::Space(5);
  scrollPosition = GUILayout::BeginScrollView(scrollPosition, GUI::skin().textArea);
  // Fetched after the controls above, because Clear, SetFilter and SetShow can empty the list or
  // change which one is shown.
  const std::deque<LogEntry>& shown = ShownEntries();
  for (std::size_t i = FirstShown(); i < shown.size(); ++i) DrawEntry(shown[i], i);
  GUILayout::FlexibleSpace();
  GUILayout::EndScrollView();
  GUILayout::Space(10);
}

void LogConsolePanel::DrawEntry(const LogEntry& e, std::size_t index) {
  // The stripe follows the position in the whole shown list, not the row on screen: if drawing
  // starts at index 21, the top row has the odd style.
  GUILayout::BeginHorizontal(index % 2 == 1 ? DiagnosticsSkin::LogItemOddLine()
                                            : DiagnosticsSkin::LogItemEvenLine());
  const Color saved = GUI::color;
  // The default icon serves Log and Assert, whose case below sets only the colour.
  const Engine::Texture2D* icon = infoIcon.get();
  switch (e.logType) {
    case Engine::LogType::Warning:
      icon = warningIcon.get();
      GUI::color = Color(1, 0.92f, 0.016f, 1);
      break;
    case Engine::LogType::Error:
    case Engine::LogType::Exception:
      icon = errorIcon.get();
      GUI::color = Color(1, 0, 0, 1);
      break;
    case Engine::LogType::Log:
    case Engine::LogType::Assert:
      GUI::color = Color::White();
      break;
  }
  GUILayout::Label(icon, DiagnosticsSkin::LogIcon());
  char time[48];
  // The usual form takes 19 characters; snprintf cuts off anything that would not fit the buffer.
  std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:%02d:%02d", e.time.year, e.time.month, e.time.day,
                e.time.hour, e.time.minute, e.time.second);
  GUILayout::Label(std::string(time) + " | " + e.message);
  GUILayout::Label(e.stackTrace);
  // Without this, the next row and the controls after the list would take on this entry's colour.
  GUI::color = saved;
  GUILayout::EndHorizontal();
}

}  // namespace Velmora
