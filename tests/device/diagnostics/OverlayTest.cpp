/*
 * Runs the whole diagnostics overlay in a simulated world and checks how it opens, closes, scales
 * and docks. Make sets the screen size and creates the system with one known hot spot and one hot
 * key. Input is set before World::Step and cleared after it, and the draws recorded during that
 * step are then inspected. Layout happens on a virtual canvas of 768 by 1280 or 1280 by 768, so
 * expected positions are canvas units multiplied by the screen to canvas ratio of each axis.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/diagnostics/DiagnosticsSystem.h"
#include "engine/core/GameObject.h"
#include "tests/device/diagnostics/DiagnosticsFixture.h"

namespace Velmora {
namespace {

using Engine::GuiControl;
using Engine::Rect;
using Engine::World;

// Builds the system under test and holds the input and lookup helpers these tests share.
class OverlayTest : public Testing::DiagnosticsFixture {
 protected:
  // Replaces the hot spot and hot key lists with one entry each, so the gestures and the number of
  // marks are known. A test that calls this again resets the world first, so that one system
  // exists at a time.
  DiagnosticsSystem* Make(int width, int height) {
    Engine::Screen::SetResolution(width, height);
    auto* go = Engine::GameObject::Create("Diagnostics");
    auto* system = go->AddComponent<DiagnosticsSystem>();
    system->hotspot.hotSpots = {Rect(0, 0, 0.1f, 0.2f)};
    system->hotspot.hotKeys = {Engine::KeyCode::F};
    return system;
  }
  // A touch that ends at a point measured from the top edge, in a frame of `dt`.
  static void TapFrame(Engine::Vector2 fromTop, float dt) {
    Engine::Touch t;
    // Touch positions count from the bottom edge: on a screen 1920 high, 100 from the top becomes
    // y = 1820.
    t.position = {fromTop.x, static_cast<float>(Engine::Screen::Height()) - fromTop.y};
    t.phase = Engine::TouchPhase::Ended;
    Engine::Input::SetTouches({t});
    World::Step(dt);
    // Without this the ended touch would still be present in the next step and could count as
    // another tap.
    Engine::Input::SetTouches({});
  }
  // Toolbar cells also serve the ON and OFF rows, so the tabs are picked out by their style.
  static std::vector<std::string> Tabs() {
    std::vector<std::string> tabs;
    for (const Engine::GuiDraw* d : DrawsOf(GuiControl::ToolbarCell))
      if (d->style == "BenchTabbar") tabs.push_back(d->text);
    return tabs;
  }
};

TEST_F(OverlayTest, ThreeTapsOnAHotSpotOpenTheBenchOnlyWhenEachIsQuickEnough) {
  struct Case {
    float apart;
    bool opens;
  };
  // The dt of each tap frame is also the gap between taps, so the limit lies between 0.4 and 0.6
  // seconds.
  const Case cases[] = {{0.4f, true}, {0.6f, false}};
  for (const Case& c : cases) {
    World::Reset();
    DiagnosticsSystem* system = Make(1080, 1920);
    World::Step(1.0f);  // well past the first counted tap time
    // The stored spot covers 384 by 192 pixels from the top left corner of this screen, so (100,
    // 100) is inside.
    for (int tap = 0; tap < 3; ++tap) TapFrame({100, 100}, c.apart);
    EXPECT_EQ(system->BenchOpen(), c.opens) << c.apart;
  }
  // A tap outside every hot spot counts for nothing.
  World::Reset();
  DiagnosticsSystem* system = Make(1080, 1920);
  World::Step(1.0f);
  // The gaps of 0.1 are quick enough, but 300 from the top is below the spot's lower edge at 192,
  // so position alone decides here.
  for (int tap = 0; tap < 3; ++tap) TapFrame({100, 300}, 0.1f);
  EXPECT_FALSE(system->BenchOpen());
}

TEST_F(OverlayTest, StoredHotSpotsScaleByTheLongerSideWithTheirAxesSwapped) {
  struct Case {
    int width, height;
    Rect stored, screen;
  };
  // The factor is 1920 in both cases. The position keeps its axes, 0.5 * 1920 = 960 and 0.25 *
  // 1920 = 480, while the size swaps them: the stored height 0.2 gives the width 384 and the
  // stored width 0.1 gives the height 192.
  const Case cases[] = {
      {1080, 1920, Rect(0, 0, 0.1f, 0.2f), Rect(0, 0, 384, 192)},
      {1920, 1080, Rect(0.5f, 0.25f, 0.1f, 0.2f), Rect(960, 480, 384, 192)},
  };
  for (const Case& c : cases) {
    Engine::Screen::SetResolution(c.width, c.height);
    EXPECT_EQ(DiagnosticsHotSpots::ToScreen(c.stored), c.screen);
  }
}

TEST_F(OverlayTest, AHotKeyOpensTheBenchWithItsFourTabsScaledToTheScreen) {
  DiagnosticsSystem* system = Make(1080, 1920);
  World::Step(0.02f);
  EXPECT_FALSE(system->BenchOpen());
  EXPECT_TRUE(DrawsOf(GuiControl::Area).empty()) << "nothing but the marks while closed";
  // The key is held for exactly one step and then released, so one press is seen.
  Engine::Input::SetKey(Engine::KeyCode::F, true);
  World::Step(0.02f);
  Engine::Input::SetKey(Engine::KeyCode::F, false);
  ASSERT_TRUE(system->BenchOpen());
  EXPECT_EQ(Tabs(), (std::vector<std::string>{"Generic", "FPS", "Memory", "Log"}));
  const Engine::GuiDraw* panel = nullptr;
  for (const Engine::GuiDraw* d : DrawsOf(GuiControl::Area))
    if (d->style == "BenchPanel") panel = d;
  ASSERT_NE(panel, nullptr);
  // The panel keeps 50 canvas units free on each side: 768 - 100 = 668 and 1280 - 100 = 1180.
  EXPECT_EQ(panel->rect, Rect(50, 50, 668, 1180));
  // 1080 / 768 and 1920 / 1280.
  EXPECT_EQ(panel->screenRect, Rect(50 * 1.40625f, 50 * 1.5f, 668 * 1.40625f, 1180 * 1.5f));
  EXPECT_TRUE(HasText(GuiControl::Label, "Diagnostics Bench"));
  EXPECT_TRUE(HasText(GuiControl::Label, "System: "));
}

TEST_F(OverlayTest, TheCanvasIsPortraitOnlyOnATallerThanWideScreen) {
  // The square screen is the boundary case: equal sides take the landscape canvas.
  const std::pair<std::pair<int, int>, Engine::Vector2> cases[] = {
      {{1080, 1920}, {768, 1280}}, {{1920, 1080}, {1280, 768}}, {{1000, 1000}, {1280, 768}}};
  for (const auto& [size, canvas] : cases) {
    Engine::Screen::SetResolution(size.first, size.second);
    EXPECT_EQ(DiagnosticsSystem::Canvas(), canvas) << size.first << "x" << size.second;
  }
}

TEST_F(OverlayTest, TabsSwitchByClickAndTheCloseButtonClosesTheBenchUntilTheNextGesture) {
  DiagnosticsSystem* system = Make(1280, 720);
  Engine::Input::SetKey(Engine::KeyCode::F, true);
  World::Step(0.02f);
  Engine::Input::SetKey(Engine::KeyCode::F, false);
  ASSERT_TRUE(system->BenchOpen());
  // The click waits for the next step, in which the window changes its tab.
  Click(Engine::GUI::FindDraw(GuiControl::ToolbarCell, "Log"));
  World::Step(0.02f);
  // Tabs are numbered from zero in the order Generic, FPS, Memory, Log.
  EXPECT_EQ(system->BenchWindow().SelectedTab(), 3);
  EXPECT_TRUE(HasText(GuiControl::Button, "Clear"));
  // The close button shows a texture, so it is found by its style and not by a text.
  const Engine::GuiDraw* close = nullptr;
  for (const Engine::GuiDraw* d : DrawsOf(GuiControl::Button))
    if (d->style == "CloseButton") close = d;
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->texture, "Cross");
  Click(close);
  World::Step(0.02f);
  EXPECT_FALSE(system->BenchOpen());
  EXPECT_TRUE(Tabs().empty());
  // A hot key while open does nothing more; once closed it opens the bench on its last tab.
  Engine::Input::SetKey(Engine::KeyCode::F, true);
  World::Step(0.02f);
  Engine::Input::SetKey(Engine::KeyCode::F, false);
  EXPECT_TRUE(system->BenchOpen());
  // The selected tab outlives closing, because the window keeps it while it is not drawn.
  EXPECT_EQ(system->BenchWindow().SelectedTab(), 3);
}

TEST_F(OverlayTest, AnErrorTurnsTheMarksRedUntilTheBenchIsOpened) {
  DiagnosticsSystem* system = Make(1080, 1920);
  World::Step(0.02f);
  // Time passes to where the white mark's pulse shows (sin t above 0.5).
  World::Step(1.0f);
  // One mark is drawn for the single hot spot that Make sets up.
  ASSERT_EQ(DrawsOf(GuiControl::Texture).size(), 1u);
  const Engine::GuiDraw* mark = DrawsOf(GuiControl::Texture)[0];
  EXPECT_EQ(mark->rect, Rect(0, 0, 384, 192));
  EXPECT_EQ(mark->tint.r, 1.0f);
  // Red is 1 in both colours of the mark, so green is the channel that tells white from red.
  EXPECT_EQ(mark->tint.g, 1.0f);
  EXPECT_GT(mark->tint.a, 0.0f);
  // The error goes through the engine's log, not through the panel, so this also covers the path
  // from there to the mark.
  Engine::Debug::LogError("boom");
  World::Step(0.02f);
  ASSERT_EQ(DrawsOf(GuiControl::Texture).size(), 1u);
  EXPECT_EQ(DrawsOf(GuiControl::Texture)[0]->tint.g, 0.0f) << "red";
  Engine::Input::SetKey(Engine::KeyCode::F, true);
  World::Step(0.02f);
  Engine::Input::SetKey(Engine::KeyCode::F, false);
  // Opening the bench counts as having seen the error and lowers the flag in the same step.
  EXPECT_FALSE(system->log.HasNewError());
  // One more frame is drawn with the flag already down before the mark's colour is read.
  World::Step(0.02f);
  EXPECT_EQ(DrawsOf(GuiControl::Texture)[0]->tint.g, 1.0f);
}

TEST_F(OverlayTest, DockedLinesSitInTheirCornerOfTheVisibleScreenOnAnySize) {
  const std::pair<int, int> sizes[] = {{1080, 1920}, {1920, 1080}, {800, 800}};
  for (const auto& [w, h] : sizes) {
    World::Reset();
    DiagnosticsSystem* system = Make(w, h);
    system->fpsProfiler.dockAnchor = DiagnosticsDockAnchor::BottomRight;
    // Without the minimum and maximum line the frame-rate dock is a single label, which is the
    // last one drawn.
    system->fpsProfiler.dockFPSMinMax = false;
    system->generic.dockAnchor = DiagnosticsDockAnchor::TopLeft;
    system->generic.hotspotTips = false;
    World::Step(0.02f);
    const auto labels = DrawsOf(GuiControl::Label);
    ASSERT_EQ(labels.size(), 6u) << w << "x" << h;  // five device lines, one frame-rate line
    // The corner less the label style's margin (4 to the sides, 2 above and below), in
    // canvas units scaled to the screen.
    const Engine::Vector2 canvas = DiagnosticsSystem::Canvas();
    // On 1080x1920 the scales are 1.40625 and 1.5, so the frame-rate line ends at x = 1080 - 5.625
    // and y = 1920 - 3. On 800x800 the landscape canvas gives 0.625 across and about 1.04 down, so
    // the two axes must not share one scale.
    const float sx = static_cast<float>(w) / canvas.x, sy = static_cast<float>(h) / canvas.y;
    const Engine::GuiDraw* fps = labels.back();
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    EXPECT_EQ(fps->text.rfind("<color=#", 0), 0u);
    EXPECT_NEAR(fps->screenRect.xMax(), static_cast<float>(w) - 4 * sx, 0.01f) << w << "x" << h;
    EXPECT_NEAR(fps->screenRect.yMax(), static_cast<float>(h) - 2 * sy, 0.01f) << w << "x" << h;
    EXPECT_EQ(fps->alignment, Engine::TextAnchor::LowerRight);
    EXPECT_NEAR(labels.front()->screenRect.x, 4 * sx, 0.01f);
    EXPECT_NEAR(labels.front()->screenRect.y, 2 * sy, 0.01f);
    EXPECT_EQ(labels.front()->alignment, Engine::TextAnchor::UpperLeft);
    EXPECT_EQ(labels.front()->text.rfind("CPU: ", 0), 0u);
  }
}

TEST_F(OverlayTest, TheCounterSamplesEveryFrameFromTheStartWhetherOrNotAnythingIsShown) {
  DiagnosticsSystem* system = Make(1280, 720);
  EXPECT_EQ(DiagnosticsSystem::Instance(), system);
  // 64 steps of 1/64 add up to exactly one second, so one sample closes with 64 frames. A single
  // uncounted frame would leave it open.
  for (int i = 0; i < 64; ++i) World::Step(1.0f / 64);
  EXPECT_EQ(system->fpsProfiler.fpsCounter.SampleCount(), 1);
  EXPECT_EQ(system->fpsProfiler.fpsCounter.CurrentFps(), 64);
  Engine::Object::Destroy(system->gameObject());
  // The instance is checked one step after the destroy request.
  World::Step(0.02f);
  EXPECT_EQ(DiagnosticsSystem::Instance(), nullptr);
  Engine::Debug::Log("after the overlay");  // nothing captures it any more
}

}  // namespace
}  // namespace Velmora
