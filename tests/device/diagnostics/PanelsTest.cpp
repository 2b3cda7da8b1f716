/*
 * Tests the bench tabs and dock lines one by one, without the overlay around them, along with the
 * frame counter and log store behind them. A panel is filled by direct calls such as Tick or
 * OnLogMessage, then drawn through DrawTab or DrawDockOf, and the recorded draws are compared with
 * exact texts, styles and sizes. Clicks and typed text are queued and reach the panel in the next
 * GuiPass::Run. The last test instead logs through the engine, from the main thread and from a
 * worker, and needs World::Step to deliver the worker's line.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "device/diagnostics/DiagnosticsPanels.h"
#include "device/diagnostics/DiagnosticsSkin.h"
#include "engine/core/Memory.h"
#include "engine/render/Graphics.h"
#include "tests/device/diagnostics/DiagnosticsFixture.h"

namespace Velmora {
namespace {

using Engine::GuiControl;
using Engine::LogType;

// Gives each panel the area it would have on a landscape canvas, so the tests can draw it alone.
class PanelsTest : public Testing::DiagnosticsFixture {
 protected:
  // One tab drawn in an area as the bench window gives it.
  void DrawTab(IDiagnosticsBenchPanel& panel) {
    // The panel is captured by reference and drawn again by later passes, so it must live as long
    // as the test runs them.
    Draw([&panel] {
      // The landscape canvas of 1280 by 768 less a margin of 50 on each side.
      Engine::GUILayout::BeginArea(Engine::Rect(0, 0, 1180, 668));
      panel.DrawPanel();
      Engine::GUILayout::EndArea();
    });
  }
  // Hands the fixture's own style to the dock item, which writes its font size into it; tests read
  // that back from dockStyle.
  void DrawDockOf(IDiagnosticsDockItem& item) {
    Draw([&] {
      Engine::GUILayout::BeginArea(Engine::Rect(0, 0, 1280, 768));
      item.DrawDock(dockStyle);
      Engine::GUILayout::EndArea();
    });
  }
  Engine::GUIStyle dockStyle{"Dock"};
};

// dt values a binary float holds exactly, so a second is exactly a second.
constexpr float kFrame = 1.0f / 64;

TEST_F(PanelsTest, TheCounterTakesFramesPerAccumulatedTimeTruncated) {
  struct Case {
    int frames;
    float lastFrame;  // the frame that closes the sample
    int expected;
  };
  // The last frame tops the sample up to its total: after 58 frames 0.90625 s have passed, so
  // 0.09375 s closes it at exactly one second. In the second case 59 / 1.01 is about 58.4, and the
  // fraction is dropped, not rounded.
  const Case cases[] = {
      {59, 1.0f - 58 * kFrame, 59},   // exactly one second
      {59, 1.01f - 58 * kFrame, 58},  // 59 / 1.01
      {60, 1.0f - 59 * kFrame, 60},
  };
  for (const Case& c : cases) {
    FpsCounter counter;
    counter.Reset();
    // These ticks stay below the sample interval, so no sample may exist until the closing frame
    // arrives.
    for (int i = 0; i < c.frames - 1; ++i) counter.Tick(kFrame);
    EXPECT_EQ(counter.SampleCount(), 0);
    counter.Tick(c.lastFrame);
    EXPECT_EQ(counter.CurrentFps(), c.expected) << c.frames << " frames";
    // With a single sample the average is that sample.
    EXPECT_EQ(counter.AverageFps(), c.expected);
    EXPECT_EQ(counter.SampleCount(), 1);
  }
}

TEST_F(PanelsTest, FramesWithoutTimeAndAnIntervalOfZeroNeverDivideByZero) {
  FpsCounter counter;
  counter.SetSampleInterval(0);  // clamped to the shortest interval
  counter.Reset();
  EXPECT_FLOAT_EQ(counter.SampleInterval(), FpsCounter::kMinSampleInterval);
  // Frames that take no time are still counted, but they cannot close a sample.
  for (int i = 0; i < 5; ++i) counter.Tick(0);
  EXPECT_EQ(counter.SampleCount(), 0) << "no time passed: the sample is still open";
  // The five earlier frames belong to this sample too: 6 / 0.25 = 24.
  counter.Tick(0.25f);
  EXPECT_EQ(counter.CurrentFps(), 24);  // 6 frames in 0.25 s

  FpsDockPanel panel;  // nothing sampled yet: current 0
  // A rate of zero gives 0 ms instead of a division by zero.
  EXPECT_EQ(FpsDockPanel::FrameMilliseconds(0), 0.0f);
  EXPECT_EQ(panel.BuildDockText(),
            "<color=#FF4747FF><b>FPS: 0 [0.00000ms] </b></color><color=#FF4747FF><b>AVG: 0</b></color>");
}

TEST_F(PanelsTest, AShrunkWindowKeepsTheNewestSamplesAfterTheNextSample) {
  FpsCounter counter;
  counter.sampleInterval = 0.125f;
  counter.Reset();
  // Sample k holds k frames in 0.125 s: 8k.
  auto sample = [&](int k) {
    // The first k - 1 frames take no time and the last brings the whole interval, so k / 0.125 =
    // 8k.
    for (int f = 1; f < k; ++f) counter.Tick(0);
    counter.Tick(0.125f);
  };
  for (int k = 1; k <= 60; ++k) sample(k);
  ASSERT_EQ(counter.SampleCount(), 60);
  // Shortening the window removes nothing by itself; the surplus goes when the next sample is
  // added.
  counter.SetSampleWindowLength(10);
  EXPECT_EQ(counter.SampleCount(), 60);
  sample(1);
  ASSERT_EQ(counter.SampleCount(), 10);
  // Of the 61 samples the newest ten stay: k = 52 to 60 and the final k = 1. The oldest left is
  // therefore 8 * 52 = 416.
  EXPECT_EQ(counter.Samples().front(), 8 * 52);
  EXPECT_EQ(counter.Samples().back(), 8);
  EXPECT_EQ(counter.MaxFps(), 8 * 60);
  EXPECT_EQ(counter.MinFps(), 8);
  // The nine samples from 416 to 480 sum to 4032, the last adds 8, and 4040 / 10 = 404.
  EXPECT_EQ(counter.AverageFps(), (8 * (52 + 60) * 9 / 2 + 8) / 10);
}

TEST_F(PanelsTest, FrameRateColoursFollowTheThresholds) {
  FpsDockPanel panel;
  // Each threshold belongs to the lower band: above 50 is green, 21 to 50 is amber, and 20 or less
  // is red.
  const std::pair<int, const char*> cases[] = {
      {51, "47FF6EFF"}, {50, "FFAD1CFF"}, {21, "FFAD1CFF"}, {20, "FF4747FF"}, {0, "FF4747FF"}};
  for (const auto& [fps, colour] : cases) EXPECT_STREQ(panel.FpsColor(fps), colour) << fps;
}

TEST_F(PanelsTest, TheDockTextAtSixtyFramesASecond) {
  FpsDockPanel panel;
  panel.fpsCounter.Reset();
  for (int i = 0; i < 59; ++i) panel.fpsCounter.Tick(kFrame);
  // 59 frames of 1/64 leave 0.078125 s to the full second, which this frame fills.
  panel.fpsCounter.Tick(1.0f - 59 * kFrame);
  ASSERT_EQ(panel.fpsCounter.CurrentFps(), 60);
  // The milliseconds are 1000 / 60, written with five decimals.
  EXPECT_EQ(panel.BuildDockText(),
            "<color=#47FF6EFF><b>FPS: 60 [16.66667ms] </b></color><color=#47FF6EFF><b>AVG: 60</b></color>");
  panel.dockFontSize = 17;
  DrawDockOf(panel);
  EXPECT_EQ(
      TextsOf(GuiControl::Label),
      (std::vector<std::string>{
          "<color=#47FF6EFF><b>FPS: 60 [16.66667ms] </b></color><color=#47FF6EFF><b>AVG: 60</b></color>",
          "<color=#47FF6EFF><b>MIN: 60</b></color> <color=#47FF6EFF><b>MAX: 60</b></color>"}));
  // The font size is set on the style passed in, so it remains there after drawing.
  EXPECT_EQ(dockStyle.fontSize, 17);
  panel.dockFPSMillisecond = false;
  panel.dockFPSAverage = false;
  // The space after the rate belongs to the milliseconds part and disappears with it.
  EXPECT_EQ(panel.BuildDockText(), "<color=#47FF6EFF><b>FPS: 60</b></color>");
}

TEST_F(PanelsTest, TheChartDrawsAPillarPerPlaceAndNoHeightWhenEverySampleIsZero) {
  FpsDockPanel panel;
  // The window length decides how many pillars are drawn, however few samples there are.
  panel.fpsCounter.sampleWindowLength = 12;
  panel.fpsCounter.sampleInterval = 0.125f;
  panel.fpsCounter.Reset();
  for (int i = 0; i < 3; ++i) {
    panel.fpsCounter.Tick(0.0f);
    panel.fpsCounter.Tick(0.125f);  // 2 frames in 0.125 s: 16, red
  }
  DrawTab(panel);
  std::vector<const Engine::GuiDraw*> pillars;
  for (const Engine::GuiDraw* d : DrawsOf(GuiControl::Label))
    if (d->style == "ChartPillar") pillars.push_back(d);
  // Three samples exist, yet each of the 12 places of the window gets a pillar; those without a
  // sample have no height.
  ASSERT_EQ(pillars.size(), 12u);
  // Pillars are scaled to the highest sample, so equal samples all reach the full 100.
  EXPECT_FLOAT_EQ(pillars[0]->rect.height, 100);  // 16 of a highest 16
  EXPECT_EQ(pillars[0]->tint, Engine::Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(pillars[11]->rect.height, 0);
  // Here 1000 / 16 is written as 62.5 without trailing zeros, unlike the dock text with its fixed
  // five decimals.
  EXPECT_TRUE(
      HasText(GuiControl::Label,
              "<color=#FF4747FF><b>FPS: 16 [62.5ms]</b></color> <color=#FF4747FF><b>AVG: 16</b></color> "
              "<color=#FF4747FF><b>MIN: 16</b></color> <color=#FF4747FF><b>MAX: 16</b></color>"));
  EXPECT_EQ(TextsOf(GuiControl::Label)[0], "Profile Chart: ");

  // One frame in two seconds samples 0: the highest is 0 and no pillar has a height.
  panel.fpsCounter.sampleInterval = 2;
  // Drops the three samples of 16; with them the maximum could not be 0.
  panel.fpsCounter.Reset();
  // 1 / 2 is cut to 0. A height taken as sample over maximum would then be 0 / 0, so the panel has
  // to handle this case.
  panel.fpsCounter.Tick(2);
  ASSERT_EQ(panel.fpsCounter.MaxFps(), 0);
  DrawTab(panel);
  for (const Engine::GuiDraw* d : DrawsOf(GuiControl::Label))
    if (d->style == "ChartPillar") {
      EXPECT_FLOAT_EQ(d->rect.height, 0);
    }
}

TEST_F(PanelsTest, TheGenericPanelDocksTheDeviceLinesItIsAskedFor) {
  Engine::SystemInfo::Device device;
  device.processorType = "Kryo";
  device.processorCount = 6;
  device.graphicsDeviceName = "Adreno";
  device.graphicsDeviceVersion = "Vulkan 1.1";
  device.systemMemorySize = 3072;
  device.graphicsMemorySize = 512;
  // Device and screen data are shared by the whole process, so they are put back at the end. The
  // test uses no ASSERT, which would return early and skip that.
  Engine::SystemInfo::SetDevice(device);
  // The display's resolution carries the refresh rate; the window size set next is separate and
  // has its own place in the text.
  Engine::Screen::SetCurrentResolution({1080, 1920, 90});
  Engine::Screen::SetResolution(1080, 1920);
  DeviceInfoPanel panel;
  panel.dockFontSize = 9;
  DrawDockOf(panel);
  EXPECT_EQ(TextsOf(GuiControl::Label),
            (std::vector<std::string>{"CPU: Kryo [6] cores", "GPU: Adreno, API: Vulkan 1.1",
                                      "GPU: SM: unknown", "RAM: 3072MB, VRAM: 512 MB",
                                      "Screen: 1080x1920@90Hz, Window: 1080x1920, DPI: 320"}));
  EXPECT_EQ(DrawsOf(GuiControl::Label)[0]->fontSize, 9);
  // Each switch removes its own line and leaves the order of the others as it was.
  panel.dockDeviceCPU = panel.dockDeviceScreen = false;
  Engine::SystemInfo::SetGraphicsShaderLevel(50);
  DrawDockOf(panel);
  EXPECT_EQ(TextsOf(GuiControl::Label),
            (std::vector<std::string>{"GPU: Adreno, API: Vulkan 1.1", "GPU: SM: 5.0",
                                      "RAM: 3072MB, VRAM: 512 MB"}));
  // Known levels are matched one by one. Dividing by ten would turn 45 into 4.5, but it has to
  // read as unknown.
  const std::pair<int, const char*> levels[] = {{20, "2.0"}, {30, "3.0"},     {40, "4.0"},    {41, "4.1"},
                                                {50, "5.0"}, {45, "unknown"}, {35, "unknown"}};
  for (const auto& [level, text] : levels) EXPECT_EQ(DeviceInfoPanel::ShaderLevelText(level), text);
  Engine::SystemInfo::Reset();
  Engine::Screen::SetCurrentResolution({});
}

TEST_F(PanelsTest, TheMemoryDockDrawsNothingAndItsButtonsAskTheEngine) {
  MemoryPanel panel;
  // Both switches are on, so the empty result below is not due to a dock turned off.
  panel.dockTotalMemory = panel.dockManagedMemory = true;
  panel.dockFontSize = 14;
  DrawDockOf(panel);
  EXPECT_TRUE(Engine::GUI::Draws().empty());
  EXPECT_EQ(dockStyle.fontSize, 14);
  DrawTab(panel);
  // The counters run on across tests, so only the difference is compared.
  const int collections = Engine::GC::CollectionCount(), unloads = Engine::Resources::UnloadRequestCount();
  // Both clicks are queued and answered in the same run.
  Click(Engine::GUI::FindDraw(GuiControl::Button, "Collect GC"));
  Click(Engine::GUI::FindDraw(GuiControl::Button, "Unload Unused Assets"));
  Engine::GuiPass::Run();
  EXPECT_EQ(Engine::GC::CollectionCount(), collections + 1);
  EXPECT_EQ(Engine::Resources::UnloadRequestCount(), unloads + 1);
  EXPECT_EQ(Engine::GUI::FindDraw(GuiControl::Button, "Collect GC")->style, "BenchButton");
}

TEST_F(PanelsTest, TheLogStoreKeepsItsLimitAndFiltersBySwitchAndText) {
  LogConsolePanel log;
  log.memoryLimit = 2000;
  for (int i = 0; i < 2001; ++i) log.OnLogMessage("line " + std::to_string(i), "", LogType::Log);
  ASSERT_EQ(log.Entries().size(), 2000u);
  EXPECT_EQ(log.Entries().front().message, "line 1");
  EXPECT_EQ(log.CountText(), "Total 2000 logs");
  // Plain lines do not raise the error flag.
  EXPECT_FALSE(log.HasNewError());

  log.Clear();
  log.OnLogMessage("the boss appears", "", LogType::Error);
  log.OnLogMessage("Boss music", "", LogType::Warning);
  log.OnLogMessage("village", "", LogType::Assert);
  EXPECT_TRUE(log.HasNewError());
  struct Case {
    const char* filter;
    bool info, warning, error;
    const char* count;
  };
  // Letter case is ignored, so BOSS finds both the error and the warning; with errors off only
  // "Boss music" is left. The wording changes to Find as soon as a text or a switch narrows the
  // list, and is Total only when nothing does.
  const Case cases[] = {
      {"BOSS", true, true, true, "Find 2 matching logs"},
      {"BOSS", true, true, false, "Find 1 matching logs"},
      {"", true, false, true, "Find 2 matching logs"},
      {"", false, true, true, "Find 2 matching logs"},  // the assertion is off with the info switch
      {"", true, true, true, "Total 3 logs"},
  };
  for (const Case& c : cases) {
    log.SetShow(c.info, c.warning, c.error);
    log.SetFilter(c.filter);
    EXPECT_EQ(log.CountText(), c.count) << c.filter << c.info << c.warning << c.error;
  }
  // A filtered list is a snapshot: later lines join at the next change.
  log.SetFilter("boss");
  // The line matches the filter in force, but the count stays at 2 because the list was built
  // before it arrived.
  log.OnLogMessage("boss again", "", LogType::Log);
  EXPECT_EQ(log.CountText(), "Find 2 matching logs");
  log.SetFilter("boss a");
  // Still 2, but of other lines: "the boss appears" and "boss again" match, while "Boss music"
  // drops out.
  EXPECT_EQ(log.CountText(), "Find 2 matching logs");
  // A changed filter rebuilds the list over the whole store, which now holds three matches.
  log.SetFilter("boss");
  EXPECT_EQ(log.CountText(), "Find 3 matching logs");
}

TEST_F(PanelsTest, TheLogTabDrawsTheNewestEntriesInAlternatingRowsAndItsToolRowFilters) {
  LogConsolePanel log;
  log.Start();
  // Entry 60 is the single error, which the filter and switch checks below rely on.
  for (int i = 0; i < 250; ++i)
    log.OnLogMessage("m" + std::to_string(i), "", i == 60 ? LogType::Error : LogType::Log);
  DrawTab(log);
  EXPECT_TRUE(HasText(GuiControl::Label, "Total 250 logs"));
  std::vector<const Engine::GuiDraw*> rows;
  for (const Engine::GuiDraw* d : DrawsOf(GuiControl::Group))
    if (d->style == "LogItemEvenLine" || d->style == "LogItemOddLine") rows.push_back(d);
  // The tab draws at most the newest 200 of the 250 entries, so the first row is entry 50.
  ASSERT_EQ(rows.size(), 200u);
  EXPECT_EQ(rows[0]->style, "LogItemEvenLine");  // entry 50
  EXPECT_EQ(rows[1]->style, "LogItemOddLine");
  std::vector<std::string> messages;
  // A row's label puts the message after a bar; skipping the three characters of the separator
  // leaves the message alone.
  for (const Engine::GuiDraw* d : DrawsOf(GuiControl::Label))
    if (const auto bar = d->text.find(" | "); bar != std::string::npos)
      messages.push_back(d->text.substr(bar + 3));
  ASSERT_EQ(messages.size(), 200u);
  EXPECT_EQ(messages.front(), "m50");
  EXPECT_EQ(messages.back(), "m249");
  // The error's icon label is red.
  for (const Engine::GuiDraw* d : DrawsOf(GuiControl::Label))
    if (d->style == "LogIcon" && d->tint == Engine::Color(1, 0, 0, 1)) {
      EXPECT_EQ(d->texture, "Dot");
    }

  // The tool row has a single text field, the filter.
  const auto fields = DrawsOf(GuiControl::TextField);
  ASSERT_EQ(fields.size(), 1u);
  Engine::GUI::InjectText(fields[0]->screenRect.center(), "M6");
  // The typed text, the new filter and the count built from it all appear within this one run.
  Engine::GuiPass::Run();
  EXPECT_EQ(log.filter, "M6");
  EXPECT_TRUE(HasText(GuiControl::Label, "Find 11 matching logs"));  // m6 and m60 to m69
  const Engine::GuiDraw* debug = Engine::GUI::FindDraw(GuiControl::Toggle, "Debug");
  ASSERT_NE(debug, nullptr);
  EXPECT_EQ(debug->tint, Engine::Color(0.5f, 0.75f, 0.5f, 1));
  EXPECT_EQ(debug->style, "BenchToggle");
  // Switching plain lines off keeps the text filter, so of the 11 matches only the error remains.
  Click(debug);
  Engine::GuiPass::Run();
  EXPECT_FALSE(log.showInfo);
  EXPECT_TRUE(HasText(GuiControl::Label, "Find 1 matching logs"));  // the error m60
  Click(Engine::GUI::FindDraw(GuiControl::Button, "Clear"));
  Engine::GuiPass::Run();
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PanelsTest, LinesLoggedOnAnotherThreadReachTheLogInTheNextFrameOnTheMainThread) {
  Engine::World::Step(0.02f);  // the main-thread queue's host
  LogConsolePanel log;
  // From here on the panel receives what is logged through the engine.
  log.Start();
  Engine::Debug::Log("on main");
  // A line logged on the main thread is stored at once, without waiting for a frame.
  EXPECT_EQ(log.Entries().size(), 1u);
  std::thread worker([] { Engine::Debug::LogWarning("from a worker"); });
  // After the join the worker has surely logged its line, so the unchanged count shows that it is
  // waiting in the queue.
  worker.join();
  EXPECT_EQ(log.Entries().size(), 1u);
  // The step runs the queue on the main thread, and the line arrives with its text and type
  // intact.
  Engine::World::Step(0.02f);
  ASSERT_EQ(log.Entries().size(), 2u);
  EXPECT_EQ(log.Entries()[1].message, "from a worker");
  EXPECT_EQ(log.Entries()[1].logType, LogType::Warning);
}

}  // namespace
}  // namespace Velmora
