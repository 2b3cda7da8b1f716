/*
 * Runs the diagnostics overlay: a component that watches for an opening gesture, then draws
 * hot-spot tips, corner docks and a tabbed window in the GUI pass. Awake publishes the instance
 * and starts the frame counter and log capture; Start hands pointers to the component's own panels
 * to the dock layout and the window. Update turns taps or hot keys into benchOpen, and OnGUI draws
 * from that flag and clears it when the window reports a close. The log's new-error flag links the
 * two: OnGUI blinks on it, Update resets it while the window is open.
 */
#include "device/diagnostics/DiagnosticsSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "device/diagnostics/DiagnosticsGUI.h"
#include "device/diagnostics/DiagnosticsSkin.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Velmora {

namespace {

using Engine::GUI;
using Engine::GUILayout;

// Main thread only.
Engine::Ref<DiagnosticsSystem> g_instance;

// Longest gap in seconds between two taps of one series; a gap of exactly this length already
// starts a new series.
constexpr float kTapInterval = 0.5f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// --- Hot spots ---

Engine::Rect DiagnosticsHotSpots::ToScreen(const Engine::Rect& stored) {
  // The longer screen side is the unit for both axes, so a stored x of 0.1 is 192 pixels on
  // 1920x1080 and on 1080x1920 alike. On a landscape screen a stored y of 0.9 gives 1728, below
  // the visible 1080.
  const float m = static_cast<float>(std::max(Engine::Screen::Width(), Engine::Screen::Height()));
  return Engine::Rect(stored.x * m, stored.y * m, stored.height * m, stored.width * m);
}

// Reports at most one tap per frame, however many touches end in it. Input positions count y from
// the bottom and the spots from the top, hence the flip: on a 1080 high screen y = 1000 becomes
// 80.
bool DiagnosticsHotSpots::Tapped() const {
  const float height = static_cast<float>(Engine::Screen::Height());
  auto inside = [&](Engine::Vector2 fromTop) {
    return std::any_of(hotSpots.begin(), hotSpots.end(),
                       [&](const Engine::Rect& r) { return ToScreen(r).Contains(fromTop); });
  };
  for (const Engine::Touch& t : Engine::Input::Touches())
    if (t.phase == Engine::TouchPhase::Ended && inside({t.position.x, height - t.position.y})) return true;
  if (Engine::Input::GetMouseButtonUp(0)) {
    const Engine::Vector3 mouse = Engine::Input::MousePosition();
    if (inside({mouse.x, height - mouse.y})) return true;
  }
  return false;
}

bool DiagnosticsHotSpots::CheckOpen() {
  for (Engine::KeyCode key : hotKeys)
    if (Engine::Input::GetKeyDown(key)) return true;
  if (!Tapped()) return false;
  // Unscaled time keeps the gesture working while the game's time scale is zero.
  const float now = Engine::Time::UnscaledTime();
  if (now - lastTapTime < kTapInterval) {
    if (++tapCount >= 2) return true;
  } else {
    tapCount = 0;
  }
  // The gap is measured from the previous tap, not from the first one of the series.
  lastTapTime = now;
  return false;
}

void DiagnosticsHotSpots::DrawHotSpots(const Engine::Color& color) {
  const Engine::Texture2D* tip = Engine::WhiteTexture();
  // GUI::color is global, so it is put back after the loop; otherwise the tint would colour
  // everything drawn later in the pass.
  const Engine::Color saved = GUI::color;
  GUI::color = color;
  for (const Engine::Rect& r : hotSpots)
    GUI::DrawTexture(ToScreen(r), tip, Engine::ScaleMode::StretchToFill, true);
  GUI::color = saved;
}

void DiagnosticsHotSpots::DrawHotSpotTip() {
  const float t = Engine::Time::TimeSinceStartup();
  // Visible only while the sine is above 0.5, about 2.1 of every 6.3 seconds, with a peak alpha of
  // (1 - 0.5) * 0.6 = 0.3.
  DrawHotSpots(Engine::Color(1, 1, 1, Clamp01(std::sin(t) - 0.5f) * 0.6f));
}

void DiagnosticsHotSpots::DrawErrorTip() {
  const float t = Engine::Time::TimeSinceStartup();
  // Same pulse in red at four times the rate, so it blinks about every 1.6 seconds.
  DrawHotSpots(Engine::Color(1, 0, 0, Clamp01(std::sin(4 * t) - 0.5f) * 0.6f));
}

// --- Bench window ---

void DiagnosticsBenchWindow::AddPanel(IDiagnosticsBenchPanel* panel) {
  // Stores the bare pointer, so the panel must outlive the window's use of it. The titles are
  // rebuilt at the next Draw.
  panels.push_back(panel);
  titlesDirty = true;
}

bool DiagnosticsBenchWindow::Draw(DiagnosticsSystem&, Engine::Vector2 canvas) {
  const bool portrait = canvas.y > canvas.x;
  // Leaves 50 units free on every side of the canvas: 768 - 100 = 668 and 1280 - 100 = 1180.
  GUILayout::BeginArea(portrait ? Engine::Rect(50, 50, 668, 1180) : Engine::Rect(50, 50, 1180, 668),
                       DiagnosticsSkin::BenchPanel());
  GUILayout::BeginHorizontal(DiagnosticsSkin::BenchTitle());
  GUILayout::Space(20);
  GUILayout::Label("Diagnostics Bench", DiagnosticsSkin::BenchTitleLabel());
  // The click is only remembered here. Returning at once would leave the layout groups opened
  // above without their End calls.
  const bool closed = DiagnosticsGUI::CloseButton();
  GUILayout::EndHorizontal();
  // Titles are cached, so a panel whose GetTitle changes later keeps its old tab text until
  // another panel is added.
  if (titlesDirty) {
    tabTitles.clear();
    for (IDiagnosticsBenchPanel* p : panels) tabTitles.push_back(p->GetTitle());
    titlesDirty = false;
  }
  selectedTab = GUILayout::Toolbar(selectedTab, tabTitles, DiagnosticsSkin::BenchTabbar());
  GUILayout::BeginVertical(DiagnosticsSkin::BenchContent());
  scrollPosition = GUILayout::BeginScrollView(scrollPosition, GUI::skin().scrollView);
  // The range check also covers a window without panels. All tabs share one scrollPosition.
  if (selectedTab >= 0 && static_cast<std::size_t>(selectedTab) < panels.size())
    panels[static_cast<std::size_t>(selectedTab)]->DrawPanel();
  GUILayout::EndScrollView();
  GUILayout::Space(10);
  GUILayout::EndVertical();
  GUILayout::EndArea();
  return !closed;
}

// --- Docks ---

void DiagnosticsDockLayout::AddItem(IDiagnosticsDockItem* item) { items.push_back(item); }

void DiagnosticsDockLayout::Draw(Engine::Vector2 canvas) {
  // Copied on the first draw because the skin is needed. The one style serves all corners and
  // items, so a font size set by one item carries over to the next unless that item sets its own.
  if (!dockStyle) {
    dockStyle = GUI::skin().label;
    dockStyle->name = "DockLabel";
  }
  using Engine::TextAnchor;
  struct Corner {
    DiagnosticsDockAnchor anchor;
    TextAnchor alignment;
    bool right, bottom;
  };
  static constexpr Corner kCorners[] = {
      {DiagnosticsDockAnchor::TopLeft, TextAnchor::UpperLeft, false, false},
      {DiagnosticsDockAnchor::TopRight, TextAnchor::UpperRight, true, false},
      {DiagnosticsDockAnchor::BottomLeft, TextAnchor::LowerLeft, false, true},
      {DiagnosticsDockAnchor::BottomRight, TextAnchor::LowerRight, true, true},
  };
  // Each corner gets its own area over the full canvas. Flexible space pushes content right or
  // down, and the vertical group keeps items stacked inside the horizontal one. An item anchored
  // to None matches no corner and is not drawn.
  for (const Corner& c : kCorners) {
    dockStyle->alignment = c.alignment;
    GUILayout::BeginArea(Engine::Rect(0, 0, canvas.x, canvas.y));
    if (c.right) {
      GUILayout::BeginHorizontal();
      GUILayout::FlexibleSpace();
    }
    if (c.right || c.bottom) GUILayout::BeginVertical();
    if (c.bottom) GUILayout::FlexibleSpace();
    for (IDiagnosticsDockItem* item : items)
      if (item->GetDockAnchor() == c.anchor) item->DrawDock(*dockStyle);
    if (c.right || c.bottom) GUILayout::EndVertical();
    if (c.right) GUILayout::EndHorizontal();
    GUILayout::EndArea();
  }
}

// --- The component ---

DiagnosticsSystem::~DiagnosticsSystem() { Engine::GuiPass::Remove(this); }

DiagnosticsSystem* DiagnosticsSystem::Instance() { return g_instance.Get(); }

// A square screen counts as landscape.
Engine::Vector2 DiagnosticsSystem::Canvas() {
  return Engine::Screen::Height() > Engine::Screen::Width() ? Engine::Vector2(768, 1280)
                                                            : Engine::Vector2(1280, 768);
}

void DiagnosticsSystem::Awake() {
  // The latest component to awake becomes the instance.
  g_instance = this;
  Engine::Object::DontDestroyOnLoad(gameObject());
  fpsProfiler.Start();
  log.Start();
}

void DiagnosticsSystem::OnEnable() { Engine::GuiPass::Add(this); }
void DiagnosticsSystem::OnDisable() { Engine::GuiPass::Remove(this); }

void DiagnosticsSystem::Start() {
  // Guards against a second run, which would add every panel twice. The order below is the order
  // of the tabs and of docks sharing a corner; the log has a tab only.
  if (registered_) return;
  registered_ = true;
  dockLayout.AddItem(&generic);
  dockLayout.AddItem(&fpsProfiler);
  dockLayout.AddItem(&memoryProfiler);
  benchWindow.AddPanel(&generic);
  benchWindow.AddPanel(&fpsProfiler);
  benchWindow.AddPanel(&memoryProfiler);
  benchWindow.AddPanel(&log);
}

void DiagnosticsSystem::Update() {
  if (!benchOpen) {
    if (!hotspot.CheckOpen()) return;
    benchOpen = true;
  }
  // Also reached in the frame that opens the window. With error tips off the flag stays set, so it
  // can still blink once they are turned on.
  if (generic.ErrorTips() && log.HasNewError()) log.SetHasNewError(false);
}

void DiagnosticsSystem::OnDestroy() {
  // An older component that is destroyed must not clear a newer instance.
  if (g_instance.Get() == this) g_instance.Reset();
  fpsProfiler.fpsCounter.Stop();
}

void DiagnosticsSystem::OnGUI() {
  // Drawn before the matrix is scaled, because ToScreen already yields screen pixels. An error tip
  // takes the place of the normal one.
  if (generic.ErrorTips() && log.HasNewError())
    hotspot.DrawErrorTip();
  else if (generic.HotspotTips())
    hotspot.DrawHotSpotTip();
  const Engine::Vector2 canvas = Canvas();
  const Engine::Matrix4x4 saved = GUI::matrix;
  // Maps canvas units to the screen, each axis on its own: 1920x1080 gives 1.5 and about 1.41.
  GUI::matrix = glm::scale(Engine::Matrix4x4(1.0f),
                           glm::vec3(static_cast<float>(Engine::Screen::Width()) / canvas.x,
                                     static_cast<float>(Engine::Screen::Height()) / canvas.y, 1.0f));
  dockLayout.Draw(canvas);
  // Drawn after the docks, so the window lies over them.
  if (benchOpen) benchOpen = benchWindow.Draw(*this, canvas);
  GUI::matrix = saved;
}

}  // namespace Velmora
