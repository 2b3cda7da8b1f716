/*
 * Runs immediate-mode GUI code through GuiPass and checks the draws it leaves behind. A test puts
 * its GUI calls into the drawer's body, runs a pass and looks up the resulting draw by control
 * kind and text. Layout tests compare rectangles worked out from a plain style with simple
 * metrics; the input test injects clicks, text and a slide between passes and looks at the values
 * the controls return. The last two tests need no pass and check style copies, text measuring and
 * texture pixels directly.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/gui/Gui.h"

namespace Engine {
namespace {

// A drawer whose OnGUI is the test's.
struct Drawer final : IGuiDrawer {
  // Must be set before a pass runs, since calling an empty std::function throws. Reassigning it
  // replaces the whole GUI for the next pass.
  std::function<void()> body;
  void OnGUI() override { body(); }
};

class GuiLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    // A fixed size that the corner positions rely on. It is global, so TearDown sets another one
    // for the tests that follow.
    Screen::SetResolution(800, 600);
    GuiPass::Add(&drawer);
  }
  void TearDown() override {
    // The pass holds a plain pointer to a member of the fixture, so it has to be removed before
    // the fixture is destroyed.
    GuiPass::Remove(&drawer);
    Screen::SetResolution(1280, 720);
  }
  // A missing draw fails the test but still yields an empty one, so the caller can go on comparing
  // without touching a null pointer.
  const GuiDraw& Find(GuiControl control, const std::string& text) {
    const GuiDraw* d = GUI::FindDraw(control, text);
    EXPECT_NE(d, nullptr) << text;
    static const GuiDraw none;
    return d != nullptr ? *d : none;
  }
  Drawer drawer;
};

GUIStyle Plain(const char* name) {
  GUIStyle s(name);
  s.fontSize = 10;  // 5 units a character, lines 12.5 high
  return s;
}

TEST_F(GuiLayoutTest, ARowGivesFixedControlsTheirSizeAndFlexibleSpaceTheRest) {
  const GUIStyle label = Plain("L");
  drawer.body = [&] {
    GUILayout::BeginArea(Rect(10, 20, 300, 100));
    GUILayout::BeginHorizontal();
    GUILayout::Label("abcd", label, {GUILayout::ExpandWidth(false)});
    GUILayout::FlexibleSpace();
    GUILayout::Button("ok", label, {GUILayout::Width(60), GUILayout::Height(20)});
    GUILayout::EndHorizontal();
    GUILayout::Label("below", label);
    GUILayout::EndArea();
  };
  GuiPass::Run();
  // Four characters of 5 make 20. The button's right edge is the area's, 10 + 300 = 310, so it
  // starts at 310 - 60 = 250; its 20 is the row's height and puts the next label at y = 40.
  EXPECT_EQ(Find(GuiControl::Label, "abcd").rect, Rect(10, 20, 20, 12.5f));
  EXPECT_EQ(Find(GuiControl::Button, "ok").rect, Rect(250, 20, 60, 20));
  // The stretching label below the row spans the area.
  EXPECT_EQ(Find(GuiControl::Label, "below").rect, Rect(10, 40, 300, 12.5f));
}

// A space before the label in the row pushes it right, one in the column pushes it down: 800 - 20
// = 780 and 600 - 12.5 = 587.5.
TEST_F(GuiLayoutTest, FlexibleSpacePushesAColumnIntoEachCorner) {
  const GUIStyle label = Plain("L");
  struct Case {
    bool right, bottom;
    Rect expected;
  };
  const Case cases[] = {
      {false, false, Rect(0, 0, 20, 12.5f)},
      {true, false, Rect(780, 0, 20, 12.5f)},
      {false, true, Rect(0, 587.5f, 20, 12.5f)},
      {true, true, Rect(780, 587.5f, 20, 12.5f)},
  };
  for (const Case& c : cases) {
    drawer.body = [&] {
      GUILayout::BeginArea(Rect(0, 0, 800, 600));
      GUILayout::BeginHorizontal();
      if (c.right) GUILayout::FlexibleSpace();
      GUILayout::BeginVertical();
      if (c.bottom) GUILayout::FlexibleSpace();
      GUILayout::Label("dock", label, {GUILayout::ExpandWidth(false)});
      GUILayout::EndVertical();
      GUILayout::EndHorizontal();
      GUILayout::EndArea();
    };
    GuiPass::Run();
    EXPECT_EQ(Find(GuiControl::Label, "dock").rect, c.expected) << c.right << c.bottom;
  }
}

TEST_F(GuiLayoutTest, TheMatrixScalesWhatIsDrawnToTheScreen) {
  drawer.body = [&] {
    GUI::matrix = glm::scale(Matrix4x4(1.0f), glm::vec3(2.0f, 0.5f, 1.0f));
    GUI::color = Color(1, 0, 0, 1);
    GUILayout::BeginArea(Rect(10, 10, 100, 100));
    GUILayout::Label("x", Plain("L"));
    GUILayout::EndArea();
  };
  GuiPass::Run();
  const GuiDraw& d = Find(GuiControl::Label, "x");
  EXPECT_EQ(d.rect, Rect(10, 10, 100, 12.5f));
  // rect stays in layout units; only screenRect goes through the matrix, doubling x and width and
  // halving y and height.
  EXPECT_EQ(d.screenRect, Rect(20, 5, 200, 6.25f));
  EXPECT_EQ(d.tint, Color(1, 0, 0, 1));
  EXPECT_EQ(d.style, "L");
}

TEST_F(GuiLayoutTest, InjectedInputReachesTheControlUnderItInTheNextPassOnly) {
  int clicks = 0, tab = 0;
  bool toggled = false;
  std::string text = "old";
  float slider = 0.5f;
  const GUIStyle s = Plain("S");
  // The controls keep no values themselves: each gets the current one and returns the next, so the
  // variables outside carry the state from pass to pass.
  drawer.body = [&] {
    GUILayout::BeginArea(Rect(0, 0, 400, 400));
    if (GUILayout::Button("press", s, {GUILayout::Height(20)})) ++clicks;
    tab = GUILayout::Toolbar(tab, {"a", "b", "c"}, s, {GUILayout::Width(300), GUILayout::Height(20)});
    toggled = GUILayout::Toggle(toggled, "t", s, {GUILayout::Height(20)});
    text = GUILayout::TextField(text, {GUILayout::Height(20)});
    slider = GUILayout::HorizontalSlider(slider, 0, 1, GUI::skin().horizontalSlider,
                                         GUI::skin().horizontalSliderThumb);
    GUILayout::EndArea();
  };
  // This pass only finds out where the controls are. Injected input is aimed at screen positions,
  // so it needs a layout first.
  GuiPass::Run();
  const Vector2 press = Find(GuiControl::Button, "press").screenRect.center();
  const Vector2 cellC = Find(GuiControl::ToolbarCell, "c").screenRect.center();
  const Vector2 toggle = Find(GuiControl::Toggle, "t").screenRect.center();
  const Vector2 field = Find(GuiControl::TextField, "old").screenRect.center();
  // The slider has no text to search for, so it is taken as the last draw; it has to remain the
  // last control in the body.
  const Vector2 slide = GUI::Draws().back().screenRect.center();
  GUI::InjectClick(press);
  GUI::InjectClick(cellC);
  GUI::InjectClick(toggle);
  GUI::InjectText(field, "new");
  GUI::InjectSlide(slide, 7.0f);  // clamped to the range
  GuiPass::Run();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(tab, 2);
  EXPECT_TRUE(toggled);
  EXPECT_EQ(text, "new");
  EXPECT_EQ(slider, 1.0f);
  EXPECT_TRUE(Find(GuiControl::ToolbarCell, "c").on);
  EXPECT_FALSE(Find(GuiControl::ToolbarCell, "a").on);
  // Nothing new was injected, so an unchanged count shows that the earlier click was used up by
  // one pass.
  GuiPass::Run();
  EXPECT_EQ(clicks, 1);
  // A click beside every control presses nothing.
  GUI::InjectClick({399, 399});
  GuiPass::Run();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(tab, 2);
}

TEST_F(GuiLayoutTest, ACopiedStyleChangesAloneAndRichTextTagsTakeNoRoom) {
  GUIStyle copy = GUI::skin().label;
  copy.fontSize = 30;
  copy.name = "Big";
  EXPECT_EQ(GUI::skin().label.fontSize, 0);
  EXPECT_EQ(GUI::skin().label.name, "label");
  GUIStyle s = Plain("S");
  // Only "ab" counts: 2 * 5 = 10. With two lines the widest sets the width and the heights add up,
  // and with rich text off all 9 characters of the tagged string count, 45.
  EXPECT_EQ(s.CalcSize("<color=#FF0000FF><b>ab</b></color>"), Vector2(10, 12.5f));
  EXPECT_EQ(s.CalcSize("ab\nabcd"), Vector2(20, 25));
  s.richText = false;
  EXPECT_EQ(s.CalcSize("<b>ab</b>").x, 45);
  // A "<" that opens no tag is kept; only real tags disappear.
  EXPECT_EQ(StripRichText("a < b <i>c</i> <size=3>d</size>"), "a < b c d");
}

TEST_F(GuiLayoutTest, ATextureKeepsThePixelsWrittenToIt) {
  Texture2D t("t", 2, 2, "RGBA32", false);
  t.SetPixel(1, 0, Color(1, 0, 0, 1));
  t.SetPixel(5, 5, Color::White());  // outside: ignored
  EXPECT_EQ(t.GetPixel(1, 0), Color(1, 0, 0, 1));
  // The mirror position of the pixel written above. It is still zero, so x and y are not swapped.
  EXPECT_EQ(t.GetPixel(0, 1), Color(0, 0, 0, 0));
  EXPECT_EQ(t.GetPixel(5, 5), Color::Clear());
}

}  // namespace
}  // namespace Engine
