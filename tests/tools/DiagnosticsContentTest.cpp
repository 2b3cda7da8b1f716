// The diagnostics overlay placed in a level built by the bundle builder behaves as it does
// made in code: the scene sets its hot spots and keys and every panel's settings, and the
// booted level opens the bench, docks its lines and keeps its log as those settings say.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/diagnostics/DiagnosticsSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gui/Gui.h"
#include "engine/ui/Input.h"
#include "tests/tools/BuiltLevelFixture.h"

namespace {

using BuiltLevel::Find;

const char* kScene = R"({"objects": [
  {"name": "Diagnostics", "components": [{"type": "Velmora.DiagnosticsSystem", "fields": {
    "hotspot": {"hotKeys": [102], "hotSpots": [{"x": 0, "y": 0, "width": 0.1, "height": 0.2}]},
    "generic": {"hotspotTips": false, "errorTips": false, "dockAnchor": "TopLeft", "dockFontSize": 9,
                "dockDeviceCPU": true, "dockDeviceGPU": false, "dockDeviceMemory": false, "dockDeviceScreen": false},
    "fpsProfiler": {"fpsCounter": {"sampleInterval": 0.5, "sampleWindowLength": 20}, "warningFPSValue": 100,
                    "criticalFPSValue": 10, "dockAnchor": "BottomRight", "dockFontSize": 15,
                    "dockFPSMillisecond": false, "dockFPSAverage": false, "dockFPSMinMax": false},
    "memoryProfiler": {"warningMemoryPercent": 0.5, "criticalMemoryPercent": 0.9, "dockAnchor": "TopRight",
                       "dockFontSize": 11, "dockTotalMemory": false, "dockManagedMemory": false},
    "log": {"showInfo": true, "showWarning": false, "showError": true, "filter": "", "memoryLimit": 3,
            "showLimit": 2}}}]}]})";

class DiagnosticsContentTest : public BuiltLevel::Fixture {
 protected:
  void TearDown() override {
    Engine::Input::Reset();
    Engine::Screen::SetResolution(1280, 720);
    BuiltLevel::Fixture::TearDown();
  }
};

TEST_F(DiagnosticsContentTest, TheBootedLevelsOverlayFollowsItsSceneSettings) {
  Engine::Screen::SetResolution(1280, 720);
  ASSERT_TRUE(LoadLevel(kScene, {}, 1.0f / 64));
  // The overlay moved itself out of the level, to survive scene changes.
  auto* system = Velmora::DiagnosticsSystem::Instance();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->gameObject()->Name(), "Diagnostics");
  EXPECT_EQ(Find("Diagnostics"), nullptr);
  EXPECT_EQ(system->hotspot.hotSpots.size(), 1u);
  EXPECT_EQ(system->memoryProfiler.warningMemoryPercent, 0.5f);
  EXPECT_EQ(system->log.showLimit, 2);

  // The counter samples every half second: 32 frames of 1/64 s give 64.
  for (int i = 0; i < 40 && system->fpsProfiler.fpsCounter.SampleCount() == 0; ++i)
    Engine::World::Step(1.0f / 64);
  EXPECT_EQ(system->fpsProfiler.fpsCounter.CurrentFps(), 64);
  EXPECT_EQ(system->fpsProfiler.fpsCounter.SampleWindowLength(), 20);

  // Docks: the CPU line top left in size 9, the frame rate alone bottom right in green
  // below the warning value of 100 (orange), the memory dock nothing.
  std::vector<const Engine::GuiDraw*> labels;
  for (const Engine::GuiDraw& d : Engine::GUI::Draws())
    if (d.control == Engine::GuiControl::Label) labels.push_back(&d);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0]->text.rfind("CPU: ", 0), 0u);
  EXPECT_EQ(labels[0]->fontSize, 9);
  EXPECT_EQ(labels[1]->text, "<color=#FFAD1CFF><b>FPS: 64</b></color>");
  EXPECT_EQ(labels[1]->fontSize, 15);
  EXPECT_GT(labels[1]->screenRect.y, 600);
  EXPECT_TRUE(std::none_of(Engine::GUI::Draws().begin(), Engine::GUI::Draws().end(),
                           [](const Engine::GuiDraw& d) { return d.control == Engine::GuiControl::Texture; }))
      << "no hot-spot marks with the tips off";

  // The hot key of the scene opens the bench.
  Engine::Input::SetKey(Engine::KeyCode::F, true);
  Engine::World::Step(1.0f / 64);
  EXPECT_TRUE(system->BenchOpen());
  EXPECT_NE(Engine::GUI::FindDraw(Engine::GuiControl::Label, "Diagnostics Bench"), nullptr);

  // The log keeps three entries and hides warnings.
  Engine::Debug::Log("one");
  Engine::Debug::LogWarning("two");
  Engine::Debug::Log("three");
  Engine::Debug::Log("four");
  EXPECT_EQ(system->log.Entries().size(), 3u);
  EXPECT_EQ(system->log.Entries().front().message, "two");
}

TEST_F(DiagnosticsContentTest, AMemberThePanelDoesNotHaveFailsTheBuildByName) {
  const auto built = BuildLevel(R"({"objects": [{"name": "D", "components": [
    {"type": "Velmora.DiagnosticsSystem", "fields": {"fpsProfiler": {"warningFpsValue": 3}}}]}]})");
  EXPECT_FALSE(built.ok);
  EXPECT_NE(built.error.find("fpsProfiler"), std::string::npos) << built.error;
  EXPECT_NE(built.error.find("warningFpsValue"), std::string::npos) << built.error;
}

}  // namespace
