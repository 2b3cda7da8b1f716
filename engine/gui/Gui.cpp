/*
 * Runs registered drawers several times per pass and turns their calls into a list of draw records
 * instead of painting. A Layout event collects groups and item sizes, an Input event follows when
 * input was injected (and then a second Layout), and a Repaint event records the draws. The later
 * events hand out the rectangles in the order in which Layout met the controls, so a drawer has to
 * make the same layout calls in each event. The state of a pass lives in one PassState, which
 * controls, groups and the pass itself share. Manual GUI controls skip the layout and use the
 * rectangle they are given.
 */
#include "engine/gui/Gui.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

// One entry of a layout group: a control, a space or a nested group.
struct LayoutItem {
  // The size without the margin. For a nested group, EndGroup fills in the size and the expand
  // flags once the child's own size is known.
  float width = 0, height = 0;
  bool expandWidth = false, expandHeight = false;
  bool flexible = false;  // flexible space: takes what is left before anything else
  RectOffset margin;
  // An index into PassState::groups, or -1 for a plain control or space. An index stays good when
  // that vector grows, where a pointer would not.
  int childGroup = -1;
};

// Built during Layout, when only the width and height of rect are worked out, from the inside out.
// The later events set the whole rect from the outside in and place the items within it.
struct LayoutGroup {
  bool horizontal = false;
  bool area = false;  // a root placed at a fixed rectangle
  bool scroll = false;
  Rect fixedRect;
  RectOffset padding;
  // Empty means that no option was given, which differs from an explicit zero or false. EndGroup
  // fills the expand flags that are still empty, so a parent finds them decided.
  std::optional<float> width, height;  // fixed by options
  std::optional<bool> expandWidth, expandHeight;
  std::vector<LayoutItem> items;
  // Repaint and input events: the group's rectangle and its items' rectangles.
  Rect rect;
  // Runs parallel to items; cursor is the next entry to hand out, to a control or to a nested
  // group.
  std::vector<Rect> itemRects;
  std::size_t cursor = 0;
};

// The point is in screen coordinates. Text input uses the text member and slide input uses value;
// a click needs neither.
struct PendingInput {
  enum class Kind { Click, Text, Slide };
  Kind kind;
  Vector2 point;
  std::string text;
  float value = 0;
};

struct PassState {
  std::vector<IGuiDrawer*> drawers;
  // Stays readable after the pass, until the next one begins or ClearDraws empties it.
  std::vector<GuiDraw> draws;
  bool subscribed = false;  // to this world's before-render hooks
  bool resetHookAdded = false;
  bool inPass = false;
  GuiEventType event = GuiEventType::Repaint;
  // The groups of the last Layout event in the order they began; the later events of the
  // pass walk them in the same order.
  std::vector<LayoutGroup> groups;
  std::size_t nextGroup = 0;
  // Indices into groups of the groups now open, the innermost last.
  std::vector<int> stack;
  std::vector<PendingInput> pendingInput;  // for the next pass
  std::vector<PendingInput> input;         // this pass's, until a control takes each
  bool mismatchReported = false;
};

// Created at the first call, so code that runs during static initialisation can already use it.
PassState& State() {
  static PassState s;
  return s;
}

// The two flags live for different spans. The reset hook is added once and its flag stays set,
// while a reset clears subscribed, so the next Add or injected input hooks the pass into the new
// world.
void EnsureSubscribed() {
  PassState& s = State();
  if (!s.resetHookAdded) {
    s.resetHookAdded = true;
    // A fresh world drops its hooks and every object: the pass starts empty with it.
    World::AddResetHook([] {
      State().drawers.clear();
      State().draws.clear();
      State().pendingInput.clear();
      State().subscribed = false;
    });
  }
  if (!s.subscribed) {
    s.subscribed = true;
    World::BeforeRender().Add([] { GuiPass::Run(); });
  }
}

Rect ToScreen(const Rect& r) {
  // Maps two opposite corners and sorts them, so a mirroring matrix still yields a positive size.
  // With a scale of 2, the rectangle (10, 10, 50, 20) becomes (20, 20, 100, 40).
  const glm::vec4 a = GUI::matrix * glm::vec4(r.x, r.y, 0, 1);
  const glm::vec4 b = GUI::matrix * glm::vec4(r.x + r.width, r.y + r.height, 0, 1);
  return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

bool Recording() {
  const PassState& s = State();
  // Outside a pass a call is recorded at once. Inside one, just the Repaint event records, or a
  // control would appear once for each event.
  return !s.inPass || s.event == GuiEventType::Repaint;
}

// Takes the first injected input of this kind inside `rect` (GUI units).
std::optional<PendingInput> TakeInput(PendingInput::Kind kind, const Rect& rect) {
  PassState& s = State();
  if (!s.inPass || s.event != GuiEventType::Input) return std::nullopt;
  // The injected point is on the screen, so the rectangle goes through the current matrix before
  // the two are compared.
  const Rect screen = ToScreen(rect);
  for (auto it = s.input.begin(); it != s.input.end(); ++it) {
    if (it->kind == kind && screen.Contains(it->point)) {
      PendingInput taken = *it;
      // Erasing it gives the input to one control: where two overlap, the one called first gets
      // it. The copy is made before, because erase invalidates the iterator.
      s.input.erase(it);
      return taken;
    }
  }
  return std::nullopt;
}

GuiDraw& Record(GuiControl control, const Rect& rect, std::string_view text, const GUIStyle& style) {
  GuiDraw d;
  d.control = control;
  d.rect = rect;
  d.screenRect = ToScreen(rect);
  d.text = std::string(text);
  d.style = style.name;
  d.tint = GUI::color;
  d.fontSize = style.EffectiveFontSize();
  d.fontStyle = style.fontStyle;
  d.alignment = style.alignment;
  // The reference points into the draws vector and holds until the next draw is added. Callers use
  // it at once to fill in what a style cannot tell, such as the texture or the on state.
  return State().draws.emplace_back(std::move(d));
}

// --- The automatic layout ---

void ApplyOptions(LayoutOptions options, std::optional<float>& w, std::optional<float>& h,
                  std::optional<bool>& ew, std::optional<bool>& eh) {
  // When a kind occurs twice the later option wins. Kinds that do not occur leave their optional
  // untouched, so the caller can fall back to the style.
  for (const GUILayoutOption& o : options) {
    switch (o.kind) {
      case GUILayoutOption::Kind::Width:
        w = o.value;
        break;
      case GUILayoutOption::Kind::Height:
        h = o.value;
        break;
      case GUILayoutOption::Kind::ExpandWidth:
        ew = o.value != 0;
        break;
      case GUILayoutOption::Kind::ExpandHeight:
        eh = o.value != 0;
        break;
    }
  }
}

// The innermost open group, or null when none is open. The pointer goes into the groups vector and
// must not be kept across a call that adds a group.
LayoutGroup* Top() {
  PassState& s = State();
  return s.stack.empty() ? nullptr : &s.groups[static_cast<std::size_t>(s.stack.back())];
}

void ReportMismatch() {
  PassState& s = State();
  // Reported at most once a pass, and not for the Input event: a click handled there may change
  // which controls follow, and the second Layout takes that change in.
  if (s.event == GuiEventType::Repaint && !s.mismatchReported) {
    s.mismatchReported = true;
    Debug::LogError("GUI Error: the controls of the repaint differ from those of the layout");
  }
}

// The items' rectangles of a group whose own rectangle is known.
void PlaceItems(LayoutGroup& g) {
  // Works along the group's main axis: it adds up what the items ask for, then shares out what is
  // left. In a row 100 wide without padding or margins, items of 20 and 30 leave 50; if the second
  // one expands, it goes to x = 20 with a width of 80.
  const Rect inner(g.rect.x + static_cast<float>(g.padding.left),
                   g.rect.y + static_cast<float>(g.padding.top),
                   g.rect.width - static_cast<float>(g.padding.horizontal()),
                   g.rect.height - static_cast<float>(g.padding.vertical()));
  g.itemRects.clear();
  g.cursor = 0;
  const bool h = g.horizontal;
  float used = 0;
  int flexibles = 0, expanders = 0;
  for (const LayoutItem& it : g.items) {
    used += h ? it.width + static_cast<float>(it.margin.horizontal())
              : it.height + static_cast<float>(it.margin.vertical());
    if (it.flexible) ++flexibles;
    if (h ? it.expandWidth : it.expandHeight) ++expanders;
  }
  const float room = (h ? inner.width : inner.height) - used;
  float pos = h ? inner.x : inner.y;
  for (const LayoutItem& it : g.items) {
    float extra = 0;
    // When the items need more than there is, nothing shrinks: they keep their sizes and run past
    // the end of the group.
    if (room > 0) {
      // One flexible space is enough to leave the expanding items at their own size. Neither
      // division can be by zero: the first runs with flexibles above 0, and in the second this
      // item itself was counted.
      if (flexibles > 0)
        extra = it.flexible ? room / static_cast<float>(flexibles) : 0;
      else if (h ? it.expandWidth : it.expandHeight)
        extra = room / static_cast<float>(expanders);
    }
    Rect r;
    if (h) {
      r.x = pos + static_cast<float>(it.margin.left);
      r.width = it.width + extra;
      r.y = inner.y + static_cast<float>(it.margin.top);
      // Across the main axis nothing is shared: an expanding item fills the inner height less its
      // margins, and another keeps its own height.
      r.height = it.expandHeight ? inner.height - static_cast<float>(it.margin.vertical()) : it.height;
      pos = r.x + r.width + static_cast<float>(it.margin.right);
    } else {
      r.y = pos + static_cast<float>(it.margin.top);
      r.height = it.height + extra;
      r.x = inner.x + static_cast<float>(it.margin.left);
      r.width = it.expandWidth ? inner.width - static_cast<float>(it.margin.horizontal()) : it.width;
      pos = r.y + r.height + static_cast<float>(it.margin.bottom);
    }
    g.itemRects.push_back(r);
  }
}

// The next rectangle of the current group (later events), or adds an item (layout).
Rect NextRect(const LayoutItem& item) {
  // During Layout the answer has the item's size but no position yet, so it lies at the origin. In
  // the later events the item is ignored and the stored rectangle counts. Without an open group
  // the item is dropped and the result is empty.
  PassState& s = State();
  LayoutGroup* g = Top();
  if (g == nullptr) return Rect();
  if (s.event == GuiEventType::Layout) {
    g->items.push_back(item);
    return Rect(0, 0, item.width, item.height);
  }
  if (g->cursor >= g->itemRects.size()) {
    ReportMismatch();
    return Rect();
  }
  return g->itemRects[g->cursor++];
}

// A control of `content` size in `style`.
Rect ControlRect(const GUIStyle& style, const Vector2& content, LayoutOptions options,
                 bool stretchByDefault = true) {
  std::optional<float> w, h;
  std::optional<bool> ew, eh;
  ApplyOptions(options, w, h, ew, eh);
  LayoutItem item;
  // An option beats the style's fixed size, which beats the content: a Width option of 80 on a
  // style fixed at 50 gives 80.
  item.width = w ? *w : style.fixedWidth > 0 ? style.fixedWidth : content.x;
  item.height = h ? *h : style.fixedHeight > 0 ? style.fixedHeight : content.y;
  // An explicit expand option decides even when a width is given. Without one, a width fixed by
  // option or style keeps the control from stretching.
  item.expandWidth = ew ? *ew : (!w && style.fixedWidth <= 0 && style.stretchWidth && stretchByDefault);
  item.expandHeight = eh ? *eh : (!h && style.fixedHeight <= 0 && style.stretchHeight);
  item.margin = style.margin;
  return NextRect(item);
}

// Opens a group in every event. Layout appends a new one; the later events take the next one in
// the same order, give it its rectangle and place its items. An area is not entered as an item of
// its parent, so it takes no room there.
void BeginGroup(bool horizontal, const GUIStyle& style, LayoutOptions options, bool area, const Rect& fixed,
                bool scroll) {
  PassState& s = State();
  if (s.event == GuiEventType::Layout) {
    LayoutGroup g;
    g.horizontal = horizontal;
    g.area = area;
    g.scroll = scroll;
    g.fixedRect = fixed;
    g.padding = style.padding;
    ApplyOptions(options, g.width, g.height, g.expandWidth, g.expandHeight);
    const int index = static_cast<int>(s.groups.size());
    if (!area) {
      if (LayoutGroup* parent = Top()) {
        LayoutItem item;
        item.childGroup = index;
        item.margin = style.margin;
        // Must come before the new group is appended: that may move the vector and leave the
        // parent pointer dangling. The item's size stays zero until the parent ends.
        parent->items.push_back(item);
      }
    }
    s.groups.push_back(std::move(g));
    s.stack.push_back(index);
    return;
  }
  if (s.nextGroup >= s.groups.size()) {
    ReportMismatch();
    s.groups.emplace_back();  // an empty stand-in keeps the stack balanced
  }
  const std::size_t index = s.nextGroup++;
  // Taken after the vector may have grown. Nothing below adds a group, so the reference holds up
  // to PlaceItems.
  LayoutGroup& g = s.groups[index];
  if (area) {
    g.rect = fixed;
  } else {
    Rect r;
    if (LayoutGroup* parent = Top()) {
      // A nested group uses up one rectangle of its parent, just as a control does.
      if (parent->cursor < parent->itemRects.size())
        r = parent->itemRects[parent->cursor++];
      else
        ReportMismatch();
    }
    g.rect = r;
  }
  s.stack.push_back(static_cast<int>(index));
  // Recorded before the items, so the background precedes its content in the draw list. A group
  // with neither a name nor a background leaves no draw.
  if (Recording() && (!style.name.empty() || style.normal.background))
    Record(area ? GuiControl::Area : scroll ? GuiControl::ScrollView : GuiControl::Group, g.rect, "", style);
  PlaceItems(g);
}

// Closes the innermost group, whatever kind was opened. Just the Layout event has sizes to work
// out; in the others the rectangle was known from the start.
void EndGroup() {
  PassState& s = State();
  if (s.stack.empty()) {
    Debug::LogError("GUI Error: a layout group ends that never began");
    return;
  }
  const int index = s.stack.back();
  s.stack.pop_back();
  if (s.event != GuiEventType::Layout) return;
  LayoutGroup& g = s.groups[static_cast<std::size_t>(index)];
  // The group's own size from its items (children have ended already).
  float w = 0, h = 0;
  bool anyExpandW = false, anyExpandH = false;
  for (LayoutItem& it : g.items) {
    if (it.childGroup >= 0) {
      const LayoutGroup& c = s.groups[static_cast<std::size_t>(it.childGroup)];
      // The child's EndGroup has stored its size in rect and decided both expand flags by now.
      it.width = c.rect.width;
      it.height = c.rect.height;
      it.expandWidth = c.expandWidth.value_or(true);
      it.expandHeight = c.expandHeight.value_or(false);
    }
    const float iw = it.width + static_cast<float>(it.margin.horizontal());
    const float ih = it.height + static_cast<float>(it.margin.vertical());
    // Sizes add up along the main axis, and the largest one counts across it. A row of 20x10 and
    // 30x15 without margins, with a padding of 4 on each side, comes to 58x23.
    if (g.horizontal) {
      w += iw;
      h = std::max(h, ih);
    } else {
      h += ih;
      w = std::max(w, iw);
    }
    // A flexible space along the main axis makes the group itself want to stretch, since otherwise
    // there would be no spare room to fill.
    anyExpandW = anyExpandW || it.expandWidth || (g.horizontal && it.flexible);
    anyExpandH = anyExpandH || it.expandHeight || (!g.horizontal && it.flexible);
  }
  w += static_cast<float>(g.padding.horizontal());
  h += static_cast<float>(g.padding.vertical());
  if (g.scroll) {
    // A scroll view takes the room its parent gives; its content scrolls inside.
    g.expandWidth = g.expandWidth.value_or(true);
    g.expandHeight = g.expandHeight.value_or(true);
  }
  // A row stretches across its parent; a column as far as one of its items stretches.
  if (!g.expandWidth) g.expandWidth = !g.width && (g.horizontal || anyExpandW);
  // Height has no such default for rows: a group grows taller when one of its items does and no
  // height was fixed.
  if (!g.expandHeight) g.expandHeight = !g.height && anyExpandH;
  // A scroll view needs no room for its content, which scrolls.
  g.rect.width = g.width.value_or(g.scroll ? 0 : w);
  // A fixed height wins. Otherwise a scroll view asks for 0 and gets its room from the parent
  // through the expand flag set above.
  g.rect.height = g.height.value_or(g.scroll ? 0 : h);
}

Vector2 TextContentSize(const GUIStyle& style, std::string_view text) { return style.CalcSize(text); }

// A missing image counts as 0 by 0, which leaves the padding.
Vector2 ImageContentSize(const GUIStyle& style, const Texture2D* image) {
  const float w = image != nullptr ? static_cast<float>(image->width) : 0;
  const float h = image != nullptr ? static_cast<float>(image->height) : 0;
  return {w + static_cast<float>(style.padding.horizontal()),
          h + static_cast<float>(style.padding.vertical())};
}

std::string TextureName(const Texture2D* image) { return image != nullptr ? image->Name() : std::string(); }

}  // namespace

// --- Styles ---

std::string StripRichText(std::string_view text) {
  // Drops the known tags and keeps other angle brackets as text: "<color=red>Hi</color> <x>"
  // becomes "Hi <x>".
  std::string out;
  out.reserve(text.size());
  static constexpr std::string_view kTags[] = {"color", "b", "i", "size"};
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const std::size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, close - i - 1);
        if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
        // Cuts off a value such as "=red". Without an equals sign find gives npos, and substr then
        // takes the whole tag.
        const std::string_view tagName = tag.substr(0, tag.find('='));
        if (std::find(std::begin(kTags), std::end(kTags), tagName) != std::end(kTags)) {
          i = close + 1;
          continue;
        }
      }
    }
    // Moves on by one character, not past the '>' just found, so a real tag after a lone '<' is
    // still seen: in "1 < 2 <b>x</b>" the first '<' stays and the b tags go.
    out.push_back(text[i++]);
  }
  return out;
}

float GUIStyle::LineHeight() const { return static_cast<float>(EffectiveFontSize()) * 1.25f; }

// An estimate without font data: half the font size per char, and one line height per line. At an
// effective size of 16, "Hello\nHi" has 5 chars in its longest line and 2 lines, so it measures 40
// by 40 before padding. Empty text still takes one line.
Vector2 GUIStyle::CalcSize(std::string_view text) const {
  const std::string shown = richText ? StripRichText(text) : std::string(text);
  std::size_t lines = 1, longest = 0, current = 0;
  for (char c : shown) {
    if (c == '\n') {
      ++lines;
      current = 0;
    } else {
      longest = std::max(longest, ++current);
    }
  }
  const bool noText = imagePosition == ImagePosition::ImageOnly;
  const float w = noText ? 0 : static_cast<float>(longest) * static_cast<float>(EffectiveFontSize()) * 0.5f;
  const float h = noText ? 0 : static_cast<float>(lines) * LineHeight();
  return {w + static_cast<float>(padding.horizontal()), h + static_cast<float>(padding.vertical())};
}

// One shared object that lives to the end of the program, so the reference may be kept.
const GUIStyle& GUIStyle::none() {
  static const GUIStyle empty;
  return empty;
}

namespace {
// Shared ownership lets several styles use one texture, as the button, toggle and slider thumb of
// the skin do.
std::shared_ptr<Texture2D> FlatTexture(const char* name, float gray) {
  auto t = std::make_shared<Texture2D>(name, 1, 1, "RGBA32", false);
  t->SetPixel(0, 0, Color(gray, gray, gray, 1));
  t->Apply();
  return t;
}
}  // namespace

GUISkin::GUISkin() {
  const auto boxBg = FlatTexture("box", 0.3f);
  const auto buttonBg = FlatTexture("button", 0.4f);
  const auto fieldBg = FlatTexture("textfield", 0.2f);
  const Color text(0.9f, 0.9f, 0.9f, 1);
  auto styled = [&](const char* name, const std::shared_ptr<Texture2D>& bg, RectOffset padding,
                    RectOffset margin) {
    GUIStyle s(name);
    s.normal = {bg, text};
    // The other states start out as copies of normal. Changing normal afterwards does not reach
    // them, so it has to be complete before this step.
    s.hover = s.active = s.focused = s.normal;
    s.onNormal = s.onHover = s.onActive = s.onFocused = s.normal;
    s.padding = padding;
    s.margin = margin;
    s.border = RectOffset(6, 6, 6, 4);
    return s;
  };
  box = styled("box", boxBg, {4, 4, 4, 4}, {4, 4, 4, 4});
  box.alignment = TextAnchor::UpperCenter;
  // Built without the helper, so no background is set and just the text colour is given.
  label = GUIStyle("label");
  label.normal.textColor = text;
  label.padding = {2, 2, 3, 3};
  label.margin = {4, 4, 2, 2};
  label.wordWrap = true;
  textField = styled("textfield", fieldBg, {3, 3, 3, 3}, {4, 4, 2, 2});
  textField.stretchWidth = true;
  textArea = styled("textarea", fieldBg, {3, 3, 3, 3}, {4, 4, 2, 2});
  textArea.wordWrap = true;
  button = styled("button", buttonBg, {6, 6, 3, 3}, {4, 4, 2, 2});
  button.alignment = TextAnchor::MiddleCenter;
  toggle = styled("toggle", buttonBg, {15, 0, 3, 0}, {4, 4, 2, 2});
  window = styled("window", boxBg, {8, 8, 18, 8}, {0, 0, 0, 0});
  window.alignment = TextAnchor::UpperCenter;
  horizontalSlider = styled("horizontalslider", fieldBg, {-1, -1, 0, 0}, {4, 4, 4, 4});
  // HorizontalSlider takes this as the content height, since a slider has no text that could give
  // it one.
  horizontalSlider.fixedHeight = 12;
  horizontalSlider.imagePosition = ImagePosition::ImageOnly;
  horizontalSliderThumb = styled("horizontalsliderthumb", buttonBg, {7, 7, 0, 0}, {0, 0, 0, 0});
  horizontalSliderThumb.fixedHeight = 12;
  horizontalSliderThumb.imagePosition = ImagePosition::ImageOnly;
  // Has a name but gets no background here; the name alone makes BeginGroup record a draw for it.
  scrollView = GUIStyle("scrollview");
}

// --- GUI ---

Color GUI::color = Color::White();
Matrix4x4 GUI::matrix = Matrix4x4(1.0f);

// One skin for the whole program, made at the first call. The reference is mutable, so a change
// shows in the calls that follow.
GUISkin& GUI::skin() {
  static GUISkin s;
  return s;
}

// Reports Repaint outside a pass, in line with Recording, which accepts draws there.
GuiEventType GUI::CurrentEvent() { return State().inPass ? State().event : GuiEventType::Repaint; }

void GUI::DrawTexture(const Rect& position, const Texture2D* image, ScaleMode scaleMode, bool alphaBlend) {
  DrawTexture(position, image, scaleMode, alphaBlend, 0.0f, color);
}

void GUI::DrawTexture(const Rect& position, const Texture2D* image, ScaleMode scaleMode, bool alphaBlend,
                      float /*imageAspect*/, const Color& tint) {
  // Checked before the null test, so a missing texture is logged once per pass and not again in
  // Layout and Input.
  if (!Recording()) return;
  if (image == nullptr) {
    Debug::LogError("GUI.DrawTexture: texture is null");
    return;
  }
  GuiDraw d;
  d.rect = position;
  d.screenRect = ToScreen(position);
  d.texture = image->Name();
  d.scaleMode = scaleMode;
  d.alphaBlend = alphaBlend;
  d.tint = tint;
  State().draws.push_back(std::move(d));
}

void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
  if (Recording()) Record(GuiControl::Label, position, text, style);
}

void GUI::Label(const Rect& position, std::string_view text) { Label(position, text, skin().label); }

bool GUI::Button(const Rect& position, std::string_view text) {
  if (Recording()) Record(GuiControl::Button, position, text, skin().button);
  // True just in the Input event, when an injected click lies inside. The draw belongs to Repaint,
  // so within a pass the two halves of a button run in different events.
  return TakeInput(PendingInput::Kind::Click, position).has_value();
}

bool GUI::Toggle(const Rect& position, bool value, std::string_view text) {
  // The flip happens in the Input event, so the caller has to keep the returned value and pass it
  // in again for Repaint to show it.
  if (TakeInput(PendingInput::Kind::Click, position)) value = !value;
  if (Recording()) Record(GuiControl::Toggle, position, text, skin().toggle).on = value;
  return value;
}

namespace {
// The matrices to return to, innermost last, which lets scroll views nest.
std::vector<Matrix4x4>& ScrollMatrices() {
  static std::vector<Matrix4x4> saved;
  return saved;
}
}  // namespace

Vector2 GUI::BeginScrollView(const Rect& position, const Vector2& scrollPosition, const Rect& viewRect) {
  // Recorded before the matrix changes: the frame stays in place while its content moves.
  if (Recording()) Record(GuiControl::ScrollView, position, "", skin().scrollView);
  ScrollMatrices().push_back(matrix);
  // The shift is applied first and the outer matrix after it. With position.x 10, viewRect.x 0 and
  // a scroll of 30 the shift is -20, so content at x = 30 appears at 10, the left edge of the
  // view.
  matrix = matrix * glm::translate(Matrix4x4(1.0f), glm::vec3(position.x - viewRect.x - scrollPosition.x,
                                                              position.y - viewRect.y - scrollPosition.y, 0));
  return scrollPosition;
}

void GUI::EndScrollView() {
  // An end without a beginning leaves the matrix as it is.
  if (ScrollMatrices().empty()) return;
  matrix = ScrollMatrices().back();
  ScrollMatrices().pop_back();
}

const std::vector<GuiDraw>& GUI::Draws() { return State().draws; }
void GUI::ClearDraws() { State().draws.clear(); }

// Queues the click for the next pass. One injected from within OnGUI waits for the pass after,
// since Run has already taken the queue.
void GUI::InjectClick(const Vector2& screenPoint) {
  EnsureSubscribed();
  State().pendingInput.push_back({PendingInput::Kind::Click, screenPoint, {}, 0});
}
void GUI::InjectText(const Vector2& screenPoint, std::string text) {
  EnsureSubscribed();
  State().pendingInput.push_back({PendingInput::Kind::Text, screenPoint, std::move(text), 0});
}
void GUI::InjectSlide(const Vector2& screenPoint, float value) {
  EnsureSubscribed();
  State().pendingInput.push_back({PendingInput::Kind::Slide, screenPoint, {}, value});
}

// Gives the first match in recording order, or null. The pointer goes into the draws vector, so it
// ends with the next added draw, ClearDraws or pass.
const GuiDraw* GUI::FindDraw(GuiControl control, std::string_view text) {
  for (const GuiDraw& d : State().draws)
    if (d.control == control && d.text == text) return &d;
  return nullptr;
}

// --- GUILayout ---

void GUILayout::Label(std::string_view text, LayoutOptions options) {
  Label(text, GUI::skin().label, options);
}

void GUILayout::Label(std::string_view text, const GUIStyle& style, LayoutOptions options) {
  // Called in every event, also when nothing is recorded: skipping it would leave the group's
  // cursor behind, and the following controls would get the wrong rectangles.
  const Rect r = ControlRect(style, TextContentSize(style, text), options);
  if (Recording()) Record(GuiControl::Label, r, text, style);
}

void GUILayout::Label(const Texture2D* image, const GUIStyle& style, LayoutOptions options) {
  const Rect r = ControlRect(style, ImageContentSize(style, image), options);
  if (Recording()) Record(GuiControl::Label, r, "", style).texture = TextureName(image);
}

void GUILayout::Box(std::string_view text, const GUIStyle& style, LayoutOptions options) {
  const Rect r = ControlRect(style, TextContentSize(style, text), options);
  if (Recording()) Record(GuiControl::Box, r, text, style);
}

bool GUILayout::Button(std::string_view text, LayoutOptions options) {
  return Button(text, GUI::skin().button, options);
}

bool GUILayout::Button(std::string_view text, const GUIStyle& style, LayoutOptions options) {
  const Rect r = ControlRect(style, TextContentSize(style, text), options);
  if (Recording()) Record(GuiControl::Button, r, text, style);
  // The rectangle has no real position during Layout, but TakeInput answers in the Input event
  // alone, when it has one.
  return TakeInput(PendingInput::Kind::Click, r).has_value();
}

bool GUILayout::Button(const Texture2D* image, const GUIStyle& style, LayoutOptions options) {
  const Rect r = ControlRect(style, ImageContentSize(style, image), options);
  if (Recording()) Record(GuiControl::Button, r, "", style).texture = TextureName(image);
  return TakeInput(PendingInput::Kind::Click, r).has_value();
}

bool GUILayout::Toggle(bool value, std::string_view text, const GUIStyle& style, LayoutOptions options) {
  const Rect r = ControlRect(style, TextContentSize(style, text), options);
  if (TakeInput(PendingInput::Kind::Click, r)) value = !value;
  if (Recording()) Record(GuiControl::Toggle, r, text, style).on = value;
  return value;
}

namespace {
// A toolbar is a row of equal cells sharing the control's width.
template <class CellSize, class CellRecord>
int ToolbarOf(int selected, std::size_t count, const GUIStyle& style, LayoutOptions options,
              CellSize cellSize, CellRecord record) {
  // All cells take the size of the largest one. A fixed size in the style means the size of one
  // cell here, not of the bar.
  Vector2 content{0, 0};
  for (std::size_t i = 0; i < count; ++i) {
    const Vector2 c = cellSize(i);
    content.x = std::max(content.x, style.fixedWidth > 0 ? style.fixedWidth : c.x);
    content.y = std::max(content.y, style.fixedHeight > 0 ? style.fixedHeight : c.y);
  }
  const float gap = static_cast<float>(std::max(style.margin.left, style.margin.right));
  GUIStyle whole = style;
  // Cleared so that ControlRect does not squeeze the whole bar into the size of one cell.
  whole.fixedWidth = 0;
  whole.fixedHeight = 0;
  const float n = static_cast<float>(count);
  // Three cells of 40 with a gap of 4 need 3 * 40 + 2 * 4 = 128. An empty toolbar is set to 0, as
  // the formula would give a negative gap.
  const Vector2 total{count == 0 ? 0 : content.x * n + gap * (n - 1), content.y};
  if (style.fixedWidth > 0) whole.stretchWidth = false;
  const Rect r = ControlRect(whole, total, options);
  // The bar may have been stretched, so the cells share its real width: 200 with a gap of 4 gives
  // three cells of 64, at offsets 0, 68 and 136.
  const float cellWidth = count == 0 ? 0 : (r.width - gap * (n - 1)) / n;
  for (std::size_t i = 0; i < count; ++i) {
    const Rect cell(r.x + static_cast<float>(i) * (cellWidth + gap), r.y, cellWidth, r.height);
    if (TakeInput(PendingInput::Kind::Click, cell)) selected = static_cast<int>(i);
  }
  if (Recording()) {
    for (std::size_t i = 0; i < count; ++i) {
      const Rect cell(r.x + static_cast<float>(i) * (cellWidth + gap), r.y, cellWidth, r.height);
      GuiDraw& d = record(i, cell);
      d.index = static_cast<int>(i);
      // A selected value outside the cells, such as -1, marks none of them.
      d.on = static_cast<int>(i) == selected;
    }
  }
  return selected;
}
}  // namespace

int GUILayout::Toolbar(int selected, const std::vector<std::string>& texts, const GUIStyle& style,
                       LayoutOptions options) {
  return ToolbarOf(
      selected, texts.size(), style, options, [&](std::size_t i) { return style.CalcSize(texts[i]); },
      [&](std::size_t i, const Rect& cell) -> GuiDraw& {
        return Record(GuiControl::ToolbarCell, cell, texts[i], style);
      });
}

int GUILayout::Toolbar(int selected, const std::vector<const Texture2D*>& images, const GUIStyle& style,
                       LayoutOptions options) {
  return ToolbarOf(
      selected, images.size(), style, options,
      [&](std::size_t i) { return ImageContentSize(style, images[i]); },
      [&](std::size_t i, const Rect& cell) -> GuiDraw& {
        GuiDraw& d = Record(GuiControl::ToolbarCell, cell, "", style);
        d.texture = TextureName(images[i]);
        return d;
      });
}

std::string GUILayout::TextField(std::string_view text, LayoutOptions options) {
  const GUIStyle& style = GUI::skin().textField;
  const Rect r = ControlRect(style, TextContentSize(style, text), options);
  std::string value(text);
  // Injected text replaces the whole content. The control was measured with the old text; once the
  // caller keeps the result, the second Layout measures the new one.
  if (auto typed = TakeInput(PendingInput::Kind::Text, r)) value = typed->text;
  if (Recording()) Record(GuiControl::TextField, r, value, style);
  return value;
}

float GUILayout::HorizontalSlider(float value, float minValue, float maxValue, const GUIStyle& slider,
                                  const GUIStyle& thumb, LayoutOptions options) {
  const Rect r =
      ControlRect(slider, {thumb.fixedWidth > 0 ? thumb.fixedWidth : 12, slider.fixedHeight}, options);
  if (auto slide = TakeInput(PendingInput::Kind::Slide, r)) {
    // The range may be given in reverse, so it is sorted for std::clamp. The injected value is in
    // the slider's own units: 12 in a range of 0 to 10 becomes 10. A value passed in by the caller
    // is not clamped.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = std::clamp(slide->value, lo, hi);
  }
  if (Recording()) {
    GuiDraw& d = Record(GuiControl::Slider, r, "", slider);
    d.value = value;
    d.minValue = minValue;
    d.maxValue = maxValue;
  }
  return value;
}

// Takes room along the group's main axis and 0 across it, so it does not widen a column or
// heighten a row.
void GUILayout::Space(float pixels) {
  LayoutItem item;
  const LayoutGroup* g = Top();
  const bool horizontal = g != nullptr && g->horizontal;
  item.width = horizontal ? pixels : 0;
  item.height = horizontal ? 0 : pixels;
  NextRect(item);
}

// Starts at size 0 and expands along the main axis alone. In a row 100 wide, next to a button of
// 30 without margins, it grows to 70.
void GUILayout::FlexibleSpace() {
  LayoutItem item;
  item.flexible = true;
  const LayoutGroup* g = Top();
  const bool horizontal = g != nullptr && g->horizontal;
  item.expandWidth = horizontal;
  item.expandHeight = !horizontal;
  NextRect(item);
}

void GUILayout::BeginHorizontal(LayoutOptions options) { BeginHorizontal(GUIStyle::none(), options); }
void GUILayout::BeginHorizontal(const GUIStyle& style, LayoutOptions options) {
  BeginGroup(true, style, options, false, Rect(), false);
}
void GUILayout::EndHorizontal() { EndGroup(); }
void GUILayout::BeginVertical(LayoutOptions options) { BeginVertical(GUIStyle::none(), options); }
void GUILayout::BeginVertical(const GUIStyle& style, LayoutOptions options) {
  BeginGroup(false, style, options, false, Rect(), false);
}
void GUILayout::EndVertical() { EndGroup(); }
void GUILayout::BeginArea(const Rect& screenRect) { BeginArea(screenRect, GUIStyle::none()); }
// Placed at the given rectangle whatever group is open, with its items in a column.
void GUILayout::BeginArea(const Rect& screenRect, const GUIStyle& style) {
  BeginGroup(false, style, {}, true, screenRect, false);
}
void GUILayout::EndArea() { EndGroup(); }

Vector2 GUILayout::BeginScrollView(const Vector2& scrollPosition, const GUIStyle& style,
                                   LayoutOptions options) {
  BeginGroup(false, style, options, false, Rect(), true);
  if (State().event != GuiEventType::Layout) {
    // The content scrolls: its items move up by the scroll position.
    LayoutGroup* g = Top();
    // BeginGroup has just placed these rectangles and nothing has used them yet. Nested groups
    // start from the shifted ones, so their content moves along without a change to the matrix.
    for (Rect& r : g->itemRects) {
      r.x -= scrollPosition.x;
      r.y -= scrollPosition.y;
    }
  }
  return scrollPosition;
}
void GUILayout::EndScrollView() { EndGroup(); }

const Texture2D* WhiteTexture() {
  // The static keeps ownership, so the raw pointer stays good until the program ends.
  static const std::shared_ptr<Texture2D> white = [] {
    auto t = std::make_shared<Texture2D>("white", 4, 4, "RGBA32", false);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) t->SetPixel(x, y, Color::White());
    t->Apply();
    return t;
  }();
  return white.get();
}

// --- The pass ---

void GuiPass::Add(IGuiDrawer* drawer) {
  // The list holds plain pointers and does not own the drawers: one that goes away has to call
  // Remove first. Adding the same drawer twice has no effect.
  EnsureSubscribed();
  auto& d = State().drawers;
  if (std::find(d.begin(), d.end(), drawer) == d.end()) d.push_back(drawer);
}

void GuiPass::Remove(IGuiDrawer* drawer) { std::erase(State().drawers, drawer); }

namespace {
void RunEvent(GuiEventType event) {
  PassState& s = State();
  s.event = event;
  // A drawer may leave the pass from its OnGUI: walk a copy.
  const std::vector<IGuiDrawer*> drawers = s.drawers;
  for (IGuiDrawer* d : drawers) {
    // Compares addresses without touching the object, so a drawer that was removed during this
    // event is skipped even if it is gone. One added during the event has its first turn in the
    // next event.
    if (std::find(s.drawers.begin(), s.drawers.end(), d) == s.drawers.end()) continue;
    // Each drawer lays out in its own root covering the screen.
    s.stack.clear();
    // Reset for each drawer, so that the tint or matrix one leaves behind does not reach the next.
    GUI::color = Color::White();
    GUI::matrix = Matrix4x4(1.0f);
    const Rect screen(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    // The root is an area, so it needs no parent; groups that OnGUI left open are closed together
    // with it below.
    BeginGroup(false, GUIStyle::none(), {}, true, screen, false);
    d->OnGUI();
    while (!s.stack.empty()) EndGroup();
  }
  GUI::color = Color::White();
  GUI::matrix = Matrix4x4(1.0f);
}
}  // namespace

// Carries out one whole pass: Layout and Repaint, with Input and a second Layout between them when
// input is waiting.
void GuiPass::Run() {
  PassState& s = State();
  s.draws.clear();
  s.input = std::move(s.pendingInput);
  // A vector that was moved from has no promised content, so it is emptied explicitly.
  s.pendingInput.clear();
  s.inPass = true;
  s.mismatchReported = false;
  auto layout = [&] {
    s.groups.clear();
    RunEvent(GuiEventType::Layout);
    // Lets the next event walk the groups from the first one again.
    s.nextGroup = 0;
  };
  try {
    layout();
    if (!s.input.empty()) {
      RunEvent(GuiEventType::Input);
      // Handling input may change what the drawers show, so Repaint needs groups built from the
      // new state.
      layout();
    }
    RunEvent(GuiEventType::Repaint);
  } catch (...) {
    // Without this, an exception from a drawer would leave later calls believing that they are
    // inside a pass. The exception itself goes on to the caller.
    s.inPass = false;
    s.input.clear();
    throw;
  }
  s.inPass = false;
  // Input that no control took is dropped here and does not carry over to the next pass.
  s.input.clear();
}

int GuiPass::DrawerCount() { return static_cast<int>(State().drawers.size()); }

}  // namespace Engine
