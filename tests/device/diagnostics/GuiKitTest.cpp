/*
 * Draws the textures, styles and row controls of the diagnostics GUI in a test GUI and checks what
 * was drawn. The texture and style checks read pixels and style fields directly. The control tests
 * hand a drawing function to Draw, look the results up among the recorded draws by control kind,
 * text or style, and inject a click or a slide. An injected input takes effect in the next
 * GuiPass::Run, which calls the same drawing function again, so the variables it captures carry
 * the state from one pass to the next.
 */
#include <gtest/gtest.h>

#include "device/diagnostics/DiagnosticsGUI.h"
#include "device/diagnostics/DiagnosticsSkin.h"
#include "device/diagnostics/TextureMaker.h"
#include "tests/device/diagnostics/DiagnosticsFixture.h"

namespace Velmora {
namespace {

using Engine::Color;
using Engine::GuiControl;

// Adds nothing to the shared fixture; the class gives these tests their own suite name.
class GuiKitTest : public Testing::DiagnosticsFixture {};

TEST_F(GuiKitTest, ProceduralTexturesPutTheForegroundWhereTheirShapeIs) {
  const Color red(1, 0, 0, 1), white = Color::White(), clear = Color::Clear();
  struct Case {
    TextureMaker::Texture texture;
    int x, y;
    Color expected;
  };
  const auto dot = TextureMaker::Dot(64, red, clear);
  const auto cross = TextureMaker::Cross(22, 4, white, clear);
  const auto corner = TextureMaker::CornerTopLeft(16, white, clear);
  const auto bottomRight = TextureMaker::CornerBottomRight(16, white, clear);
  // Pixel y grows upward, so the top left corner of a 16 pixel texture is (0, 15) and the bottom
  // right is (15, 0). For the dot, (0, 0) lies 32² + 32² = 2048 from the centre squared, outside
  // the 1024 of its radius. The cross has its arms on the diagonals: (21, 1) is one pixel off the
  // falling one and still within the thickness of 4, while (11, 0) is far from both.
  const Case cases[] = {
      {dot, 32, 32, red},          {dot, 0, 0, clear},         {dot, 32, 0, clear},  // 32² is not below 32²
      {cross, 0, 0, white},        {cross, 21, 1, white},      {cross, 11, 0, clear},
      {corner, 0, 15, white},      {corner, 0, 8, clear},      {corner, 8, 15, clear},
      {bottomRight, 15, 0, white}, {bottomRight, 8, 0, clear}, {bottomRight, 0, 0, clear},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.texture->GetPixel(c.x, c.y), c.expected)
        << c.texture->Name() << " (" << c.x << ", " << c.y << ")";
  EXPECT_EQ(dot->width, 64);
  EXPECT_EQ(dot->wrapMode, "Clamp");
  EXPECT_EQ(dot->filterMode, "Bilinear");
  EXPECT_FALSE(dot->mipmaps);
  EXPECT_EQ(dot->applyCount, 1);
  const auto gray = TextureMaker::Gray(0.5f);
  EXPECT_EQ(gray->width, 1);
  EXPECT_EQ(gray->filterMode, "Point");
  // 0.5 * 255 is 127.5, which lies between two eight-bit steps, so the check allows one step
  // either way.
  EXPECT_NEAR(gray->GetPixel(0, 0).g, 0.5f, 1.0f / 255);
  EXPECT_EQ(gray->GetPixel(0, 0).a, 1.0f);
}

TEST_F(GuiKitTest, TheSkinCopiesTheEngineStylesAndLeavesThemAsTheyWere) {
  // One style is asked for inside a GUI pass first; the checks below then read the others outside
  // of it.
  Draw([] { DiagnosticsSkin::BenchPanel(); });
  EXPECT_EQ(DiagnosticsSkin::BenchTitleLabel().fontSize, 16);
  EXPECT_EQ(DiagnosticsSkin::BenchTitleLabel().fontStyle, Engine::FontStyle::Bold);
  EXPECT_EQ(DiagnosticsSkin::BenchTitle().margin, Engine::RectOffset(0, 0, 0, 10));
  EXPECT_EQ(DiagnosticsSkin::CloseButton().fixedWidth, 22);
  EXPECT_NEAR(DiagnosticsSkin::BenchToggle().onNormal.background->GetPixel(0, 0).r, 0.8f, 1.0f / 255);
  EXPECT_NEAR(DiagnosticsSkin::BenchToggle().onNormal.textColor.r, 0.45f, 1e-6);
  EXPECT_EQ(DiagnosticsSkin::LogItemOddLine().name, "LogItemOddLine");
  // The engine's own styles stay untouched.
  EXPECT_EQ(Engine::GUI::skin().label.fontSize, 0);
  EXPECT_EQ(Engine::GUI::skin().window.padding, Engine::RectOffset(8, 8, 18, 8));
}

TEST_F(GuiKitTest, AToggleRowShowsOffUntilOnIsClicked) {
  bool value = false;
  // Starts as true so that the false expected after the first pass can only have come from Toggle.
  bool returned = true;
  // The row keeps no state of its own: the value goes in, and the returned one is stored for the
  // next pass.
  auto row = [&] {
    Engine::GUILayout::BeginArea(Engine::Rect(0, 0, 600, 100));
    value = returned = DiagnosticsGUI::Toggle(value, "Dock Device CPU");
    Engine::GUILayout::EndArea();
  };
  Draw(row);
  EXPECT_FALSE(returned);
  ASSERT_EQ(TextsOf(GuiControl::ToolbarCell), (std::vector<std::string>{"ON", "OFF"}));
  // The cell that matches the current value is the one drawn as on, so a false value lights OFF.
  EXPECT_TRUE(Engine::GUI::FindDraw(GuiControl::ToolbarCell, "OFF")->on);
  EXPECT_EQ(Engine::GUI::FindDraw(GuiControl::ToolbarCell, "OFF")->style, "BenchToggle");
  EXPECT_TRUE(HasText(GuiControl::Label, "Dock Device CPU"));
  const Engine::GuiDraw* on = Engine::GUI::FindDraw(GuiControl::ToolbarCell, "ON");
  // The two cells together span 200, measured from the left edge of ON to the right edge of OFF.
  EXPECT_FLOAT_EQ(Engine::GUI::FindDraw(GuiControl::ToolbarCell, "OFF")->rect.xMax() - on->rect.x, 200);
  // A pass without input must hand the value back unchanged.
  Engine::GuiPass::Run();
  EXPECT_FALSE(returned);
  // The click is only queued here; the value flips during the run that follows.
  Click(Engine::GUI::FindDraw(GuiControl::ToolbarCell, "ON"));
  Engine::GuiPass::Run();
  EXPECT_TRUE(returned);
  EXPECT_TRUE(Engine::GUI::FindDraw(GuiControl::ToolbarCell, "ON")->on);
}

TEST_F(GuiKitTest, ASliderRowShowsItsValueWithTwoDecimals) {
  float value = 0.6f;
  Draw([&] {
    Engine::GUILayout::BeginArea(Engine::Rect(0, 0, 600, 100));
    value = DiagnosticsGUI::SliderLabel(value, "Memory Warning Percent: ", 0, 1);
    Engine::GUILayout::EndArea();
  });
  EXPECT_TRUE(HasText(GuiControl::Label, "0.60"));
  const auto sliders = DrawsOf(GuiControl::Slider);
  ASSERT_EQ(sliders.size(), 1u);
  EXPECT_EQ(sliders[0]->style, "BenchSlider");
  EXPECT_FLOAT_EQ(Engine::GUI::FindDraw(GuiControl::Label, "Memory Warning Percent: ")->rect.width, 200);
  // The slide is aimed at a screen position, so it uses screenRect and not the rect inside the
  // area.
  Engine::GUI::InjectSlide(sliders[0]->screenRect.center(), 0.25f);
  Engine::GuiPass::Run();
  EXPECT_FLOAT_EQ(value, 0.25f);
  // One run is enough for both the value and its label to follow the slide.
  EXPECT_TRUE(HasText(GuiControl::Label, "0.25"));
}

TEST_F(GuiKitTest, PillarsAndProgressBarsSplitTheirLength) {
  Draw([] {
    Engine::GUILayout::BeginArea(Engine::Rect(0, 0, 600, 300));
    Engine::GUILayout::BeginHorizontal();
    // A pillar stands on the floor of its space: 30 of 100 leaves 70 empty above it, so it starts
    // at y = 70.
    DiagnosticsGUI::ChartPillar(30, 100);
    Engine::GUILayout::EndHorizontal();
    // The first argument is a length and not a percentage: 40 of 200 fills 40 units, where 40
    // percent would fill 80.
    DiagnosticsGUI::Progress(40, 200, 12);
    Engine::GUILayout::EndArea();
  });
  std::vector<const Engine::GuiDraw*> pillar, progress;
  // Both controls draw their filled part as a label, so the style name is what tells the two
  // apart.
  for (const Engine::GuiDraw* d : DrawsOf(GuiControl::Label)) {
    if (d->style == "ChartPillar") pillar.push_back(d);
    if (d->style == "Progress") progress.push_back(d);
  }
  ASSERT_EQ(pillar.size(), 1u);
  EXPECT_FLOAT_EQ(pillar[0]->rect.y, 70);
  EXPECT_FLOAT_EQ(pillar[0]->rect.height, 30);
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_FLOAT_EQ(progress[0]->rect.width, 40);
  EXPECT_FLOAT_EQ(progress[0]->rect.height, 12);
}

}  // namespace
}  // namespace Velmora
