#pragma once
// The engine's immediate-mode screen drawing. Components that draw on the screen take
// part in the GUI pass (GuiPass::Add in OnEnable, Remove in OnDisable); once a frame,
// after every update, the pass calls their OnGUI, in the order they joined, once per GUI
// event: a Layout event (the GUILayout calls report their sizes), then, when a test has
// injected input, an input event and a second Layout, and last a Repaint event. Nothing is
// rendered: each texture draw and control of the Repaint event is recorded with its text,
// style, rectangle and tint, so a test reads what the last pass would have drawn, and
// clicks, typed text and slider moves that a test injects reach the control under their
// screen point in the next pass. Main thread only.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/render/Geometry.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextGenerator.h"

namespace Engine {

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };
enum class ImagePosition { ImageLeft, ImageAbove, ImageOnly, TextOnly };

// What a recorded draw is.
enum class GuiControl {
  Texture,      // GUI::DrawTexture
  Label,        // text or image
  Box,          // a box with text
  Button,       // text or image
  Toggle,       // a check box (`on`)
  ToolbarCell,  // one cell of a toolbar (`index`, `on` for the selected one)
  TextField,
  Slider,  // `value` in [minValue, maxValue]
  Group,   // a horizontal or vertical group drawn with a style (its background)
  Area,
  ScrollView,
};

// A margin, padding or border: (left, right, top, bottom).
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  constexpr RectOffset() = default;
  constexpr RectOffset(int l, int r, int t, int b) : left(l), right(r), top(t), bottom(b) {}
  constexpr int horizontal() const { return left + right; }
  constexpr int vertical() const { return top + bottom; }
  constexpr bool operator==(const RectOffset&) const = default;
};

struct GUIStyleState {
  std::shared_ptr<Texture2D> background;
  Color textColor = Color::Black();
};

// A control's look. A plain value: copying a skin's style and changing the copy leaves the
// skin as it was; the textures of the states are shared.
class GUIStyle {
 public:
  // The font size a style of size 0 draws with.
  static constexpr int kDefaultFontSize = 12;

  GUIStyle() = default;
  explicit GUIStyle(std::string styleName) : name(std::move(styleName)) {}

  std::string name;
  GUIStyleState normal, hover, active, focused, onNormal, onHover, onActive, onFocused;
  RectOffset border, margin, padding;
  int fontSize = 0;  // 0: kDefaultFontSize
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  ImagePosition imagePosition = ImagePosition::ImageLeft;
  Vector2 contentOffset{0, 0};
  float fixedWidth = 0;  // 0: sized by the content
  float fixedHeight = 0;
  bool stretchWidth = true;
  bool stretchHeight = false;
  bool richText = true;
  bool wordWrap = false;

  int EffectiveFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
  // The size the text takes in this style, padding included. The stand-in's font is fixed
  // width: every character advances half the font size, a line is 1.25 font sizes high;
  // with rich text on, the colour, bold, italic and size tags take no room.
  Vector2 CalcSize(std::string_view text) const;
  float LineHeight() const;

  // The empty style: no background, no padding, no margin.
  static const GUIStyle& none();
};

// The text without its rich-text tags, as CalcSize measures it.
std::string StripRichText(std::string_view text);

// The built-in styles.
class GUISkin {
 public:
  GUISkin();
  GUIStyle box, label, textField, textArea, button, toggle, window, horizontalSlider, horizontalSliderThumb,
      scrollView;
};

// One recorded draw. `rect` is in GUI units (before GUI::matrix), `screenRect` in screen
// pixels from the top-left corner (after it).
struct GuiDraw {
  Rect rect;
  std::string texture;  // the texture's name (textures, image labels and buttons, toolbar icons)
  ScaleMode scaleMode = ScaleMode::StretchToFill;
  bool alphaBlend = true;
  Color tint = Color::White();
  GuiControl control = GuiControl::Texture;
  std::string text;
  std::string style;  // the style's name
  Rect screenRect;
  bool on = false;
  int index = -1;
  float value = 0, minValue = 0, maxValue = 0;
  int fontSize = 0;  // the style's effective font size
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
};

enum class GuiEventType { Layout, Input, Repaint };

class GUI {
 public:
  // The tint applied to what the next draws give (reset to white before each event).
  static Color color;
  // The transform from GUI units to screen pixels (identity before each event).
  static Matrix4x4 matrix;

  static GUISkin& skin();
  static GuiEventType CurrentEvent();

  static void DrawTexture(const Rect& position, const Texture2D* image,
                          ScaleMode scaleMode = ScaleMode::StretchToFill, bool alphaBlend = true);
  // The form with an explicit tint, which replaces GUI::color for this draw.
  static void DrawTexture(const Rect& position, const Texture2D* image, ScaleMode scaleMode, bool alphaBlend,
                          float imageAspect, const Color& tint);
  static void Label(const Rect& position, std::string_view text, const GUIStyle& style);
  // Controls at a fixed rectangle (GUI units), outside the automatic layout.
  static void Label(const Rect& position, std::string_view text);
  static bool Button(const Rect& position, std::string_view text);
  static bool Toggle(const Rect& position, bool value, std::string_view text);
  // A scroll view at `position` over content laid out in `viewRect`'s coordinates: what
  // is drawn between Begin and End moves by the scroll position (nothing is clipped).
  static Vector2 BeginScrollView(const Rect& position, const Vector2& scrollPosition, const Rect& viewRect);
  static void EndScrollView();

  // What the last GUI pass drew, in order.
  static const std::vector<GuiDraw>& Draws();
  static void ClearDraws();

  // Input for the next pass, at a point in screen pixels from the top-left corner: a click
  // presses the button, toggle or toolbar cell there; typed text replaces the text of the
  // field there; a slide sets the slider there to `value` (clamped to its range).
  static void InjectClick(const Vector2& screenPoint);
  static void InjectText(const Vector2& screenPoint, std::string text);
  static void InjectSlide(const Vector2& screenPoint, float value);
  // The first recorded draw of this kind whose text is `text`, or null.
  static const GuiDraw* FindDraw(GuiControl control, std::string_view text);
};

// A layout option of a GUILayout call.
struct GUILayoutOption {
  enum class Kind { Width, Height, ExpandWidth, ExpandHeight };
  Kind kind;
  float value;
};

using LayoutOptions = std::initializer_list<GUILayoutOption>;

// Controls placed by the automatic layout: rows and columns, each control sized by its
// style and content, flexible space taking what is left.
class GUILayout {
 public:
  static GUILayoutOption Width(float w) { return {GUILayoutOption::Kind::Width, w}; }
  static GUILayoutOption Height(float h) { return {GUILayoutOption::Kind::Height, h}; }
  static GUILayoutOption ExpandWidth(bool e) { return {GUILayoutOption::Kind::ExpandWidth, e ? 1.0f : 0.0f}; }
  static GUILayoutOption ExpandHeight(bool e) {
    return {GUILayoutOption::Kind::ExpandHeight, e ? 1.0f : 0.0f};
  }

  static void Label(std::string_view text, LayoutOptions options = {});
  static void Label(std::string_view text, const GUIStyle& style, LayoutOptions options = {});
  static void Label(const Texture2D* image, const GUIStyle& style, LayoutOptions options = {});
  static void Box(std::string_view text, const GUIStyle& style, LayoutOptions options = {});
  static bool Button(std::string_view text, LayoutOptions options = {});
  static bool Button(std::string_view text, const GUIStyle& style, LayoutOptions options = {});
  static bool Button(const Texture2D* image, const GUIStyle& style, LayoutOptions options = {});
  static bool Toggle(bool value, std::string_view text, const GUIStyle& style, LayoutOptions options = {});
  static int Toolbar(int selected, const std::vector<std::string>& texts, const GUIStyle& style,
                     LayoutOptions options = {});
  static int Toolbar(int selected, const std::vector<const Texture2D*>& images, const GUIStyle& style,
                     LayoutOptions options = {});
  static std::string TextField(std::string_view text, LayoutOptions options = {});
  static float HorizontalSlider(float value, float minValue, float maxValue, const GUIStyle& slider,
                                const GUIStyle& thumb, LayoutOptions options = {});
  static void Space(float pixels);
  static void FlexibleSpace();

  static void BeginHorizontal(LayoutOptions options = {});
  static void BeginHorizontal(const GUIStyle& style, LayoutOptions options = {});
  static void EndHorizontal();
  static void BeginVertical(LayoutOptions options = {});
  static void BeginVertical(const GUIStyle& style, LayoutOptions options = {});
  static void EndVertical();
  static void BeginArea(const Rect& screenRect);
  static void BeginArea(const Rect& screenRect, const GUIStyle& style);
  static void EndArea();
  static Vector2 BeginScrollView(const Vector2& scrollPosition, const GUIStyle& style,
                                 LayoutOptions options = {});
  static void EndScrollView();
};

// The engine's built-in 4×4 white texture.
const Texture2D* WhiteTexture();

class IGuiDrawer {
 public:
  virtual ~IGuiDrawer() = default;
  virtual void OnGUI() = 0;
};

class GuiPass {
 public:
  static void Add(IGuiDrawer* drawer);
  static void Remove(IGuiDrawer* drawer);
  // Runs the pass now (the frame loop runs it after LateUpdate).
  static void Run();
  static int DrawerCount();
};

}  // namespace Engine
