/*
 * Shows long lists and grids with live items just for the entries found visible in the scroll
 * view's window. setItems finds those indices, and ShowRange or ShowWhere return items that left
 * to a cache and fetch items for entries that came in; setDataToItem then binds the new ones, so
 * it has to follow setItems. The layout steps size the content from the entry count, not from live
 * items, and place each active item by its index. Lists use StartWalk for both visibility and
 * placement, grids use CellOf, so the two agree.
 */
#include "ui/scroll/ScrollLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutFields.h"

namespace Game {
namespace {

// Lower bound first, then upper bound: with lo > hi (an empty grid) the upper bound wins.
int ClampLoHi(int v, int lo, int hi) {
  // The second test decides when the bounds cross: ClampLoHi(4, 1, 0) passes the first and returns
  // 0. std::clamp requires lo <= hi and could not be used for that.
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}
float ClampLoHi(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

// ceil(n / d) in real numbers, for d > 0; 0 for n <= 0.
int CeilDiv(int n, int d) {
  if (n <= 0) return 0;
  // CeilDiv(7, 3) is 9 / 3 = 3. The sum is made in long long because d can be INT_MAX, coming from
  // FitCount, and would overflow an int.
  return static_cast<int>((static_cast<long long>(n) + d - 1) / d);
}

// How many cells of `cell` with `gap` fit `room` (at least 1); the largest int when a
// cell and its gap take no room.
int FitCount(float room, float cell, float gap) {
  if (cell + gap <= 0) return INT_MAX;
  // One gap is added to the room because the last cell has none after it: room 320, cell 100 and
  // gap 10 give 330.001 / 110, so 3. The 0.001 absorbs rounding when the cells fit exactly.
  const double fit =
      std::floor((static_cast<double>(room) + gap + 0.001) / (static_cast<double>(cell) + gap));
  if (fit >= static_cast<double>(INT_MAX)) return INT_MAX;
  // At least 1 even when nothing fits, since the result is used as a divisor.
  return std::max(1, static_cast<int>(fit));
}

}  // namespace

// --- ScrollLayoutGroup ---

void ScrollLayoutGroup::Subscribe(bool on) {
  Engine::ScrollRect* scroll = m_ScrollRect.Get();
  if (!scroll || on == subscribed_) return;
  if (on)
    scroll->onValueChanged.Add(this, &ScrollLayoutGroup::onScrollValueChange);
  else
    scroll->onValueChanged.Remove(this, &ScrollLayoutGroup::onScrollValueChange);
  subscribed_ = on;
}

void ScrollLayoutGroup::Awake() { Subscribe(true); }

void ScrollLayoutGroup::Start() {
  setItems();
  setDataToItem(true);
}

void ScrollLayoutGroup::OnDestroy() {
  Subscribe(false);
  if (ScrollLayoutGroupItemSource* source = m_ItemSource.Get()) source->ReleaseAllItem();
}

void ScrollLayoutGroup::RemapReferences(const Engine::RefRemap& map) {
  m_ScrollRect = map.Remap(m_ScrollRect);
  m_ItemSource = map.Remap(m_ItemSource);
}

void ScrollLayoutGroup::SetitemCount(int count) {
  if (count == m_ItemCount) return;
  m_ItemCount = count;
  SetDirty();
  setItems();
}

void ScrollLayoutGroup::SetitemSource(ScrollLayoutGroupItemSource* source) {
  if (source == m_ItemSource.Get()) return;
  m_ItemSource = Engine::Ref<ScrollLayoutGroupItemSource>(source);
  SetDirty();
}

void ScrollLayoutGroup::SetItemCount(int count, bool reSetData) {
  // Entries at or past the new count go back to the cache while the old count still holds, because
  // ShowRange and ShowWhere pass over indices beyond the current count. Going from 10 to 6 returns
  // the active ones among 6 to 9.
  for (auto it = activedItems.lower_bound(std::max(count, 0));
       it != activedItems.end() && it->first < m_ItemCount;) {
    Engine::RectTransform* item = it->second.Get();
    it = activedItems.erase(it);
    returnItem(item);
  }
  SetitemCount(count);
  setDataToItem(reSetData);
}

// The scroll view's event hands its value over by copy.
void ScrollLayoutGroup::onScrollValueChange(Engine::Vector2) {  // NOLINT(performance-unnecessary-value-param)
  setItems();
  setDataToItem(false);
}

// Reuses the item returned last, or asks the source for a new one. The index is noted for binding,
// so the next setDataToItem(false) fills the item; on null nothing is noted and the callers leave
// the entry inactive, to be tried again at the next setItems.
Engine::RectTransform* ScrollLayoutGroup::getItem(int index) {
  Engine::RectTransform* item = nullptr;
  while (!item && !cacheItems.empty()) {
    item = cacheItems.back().Get();  // an item Lua destroyed meanwhile is dropped
    cacheItems.pop_back();
  }
  if (item) {
    item->gameObject()->SetActive(true);
  } else {
    ScrollLayoutGroupItemSource* source = m_ItemSource.Get();
    item = source ? source->Create(rectTransform()) : nullptr;
    if (!item) return nullptr;
  }
  needSetDataIndex.insert(index);
  SetDirty();
  return item;
}

void ScrollLayoutGroup::returnItem(Engine::RectTransform* item) {
  if (!item) return;
  item->gameObject()->SetActive(false);
  cacheItems.emplace_back(item);
  SetDirty();
}

void ScrollLayoutGroup::setDataToItem(bool setAll) {
  ScrollLayoutGroupItemSource* source = m_ItemSource.Get();
  // Lua may change the count while it binds: the calls go over what is shown now.
  std::vector<std::pair<int, Engine::Ref<Engine::RectTransform>>> todo;
  if (setAll) {
    todo.assign(activedItems.begin(), activedItems.end());
  } else {
    // An index noted earlier may have left the window since, so just those still active are bound.
    for (int index : needSetDataIndex)
      if (auto it = activedItems.find(index); it != activedItems.end()) todo.emplace_back(index, it->second);
  }
  if (source)
    for (const auto& [index, item] : todo)
      if (item) source->SetData(item.Get(), index);
  needSetDataIndex.clear();
}

Engine::Vector2 ScrollLayoutGroup::ContentSize() const {
  Engine::RectTransform* rt = rectTransform();
  return rt ? rt->GetRect().size() : Engine::Vector2(0);
}

// Gives the scroll view's window in layout coordinates: origin at the content's top left corner, y
// growing downwards. Returns false, leaving both outputs untouched, without a content or view
// rectangle.
bool ScrollLayoutGroup::VisibleWindow(Engine::Vector2& wmin, Engine::Vector2& wmax) const {
  Engine::ScrollRect* scroll = m_ScrollRect.Get();
  Engine::RectTransform* content = rectTransform();
  Engine::RectTransform* view = scroll ? scroll->ViewRect() : nullptr;
  if (!content || !view) return false;
  const auto corners = view->GetWorldCorners();
  const Engine::Vector2 size = content->GetRect().size();
  const Engine::Vector2 pivot = content->Pivot();
  auto toLayout = [&](const Engine::Vector3& world) {
    const Engine::Vector3 local = content->InverseTransformPoint(world);
    // For a content of 200 × 1000 with pivot (0.5, 1), local (-100, -300) becomes (-100 + 100, 0 +
    // 300) = (0, 300).
    return Engine::Vector2(local.x + size.x * pivot.x, size.y * (1 - pivot.y) - local.y);
  };
  const Engine::Vector2 a = toLayout(corners[0]);
  const Engine::Vector2 b = toLayout(corners[2]);
  wmin = glm::min(a, b);
  wmax = glm::max(a, b);
  return true;
}

// Brings the active items in line with [visibleBegin, visibleEnd), visiting just active and
// visible indices rather than the whole count. They are merged in ascending order, the order
// ShowWhere uses. With 2, 3, 4 active and a range of 4 to 7, order is 2, 3, 4, 5, 6: the items of
// 2 and 3 are returned and then reused for 5 and 6.
void ScrollLayoutGroup::ShowRange(int visibleBegin, int visibleEnd) {
  visibleBegin = std::max(visibleBegin, 0);
  visibleEnd = std::min(visibleEnd, m_ItemCount);
  std::vector<int> order;
  order.reserve(activedItems.size() + static_cast<std::size_t>(std::max(0, visibleEnd - visibleBegin)));
  auto it = activedItems.begin();
  for (int i = visibleBegin; i < visibleEnd; ++i) {
    for (; it != activedItems.end() && it->first < i; ++it) order.push_back(it->first);
    if (it != activedItems.end() && it->first == i) ++it;
    order.push_back(i);
  }
  for (; it != activedItems.end(); ++it) order.push_back(it->first);
  for (int i : order) {
    if (i < 0 || i >= m_ItemCount) continue;
    const bool visible = i >= visibleBegin && i < visibleEnd;
    auto found = activedItems.find(i);
    if (!visible && found != activedItems.end()) {
      Engine::RectTransform* item = found->second.Get();
      activedItems.erase(found);
      returnItem(item);
    } else if (visible && found == activedItems.end()) {
      if (Engine::RectTransform* item = getItem(i)) activedItems.emplace(i, item);
    }
  }
}

template <class Visible>
void ScrollLayoutGroup::ShowWhere(Visible&& visible) {
  for (int i = 0; i < m_ItemCount; ++i) {
    const bool shown = visible(i);
    auto found = activedItems.find(i);
    if (!shown && found != activedItems.end()) {
      Engine::RectTransform* item = found->second.Get();
      activedItems.erase(found);
      returnItem(item);
    } else if (shown && found == activedItems.end()) {
      if (Engine::RectTransform* item = getItem(i)) activedItems.emplace(i, item);
    }
  }
}

// --- lists ---

void ScrollHorizontalOrVerticalLayoutGroup::Sizes(int index, int axis, bool alongOther, float& mn,
                                                  float& pref, float& flex) {
  if (ScrollLayoutGroupItemSource* source = m_ItemSource.Get()) {
    source->GetChildSizes(index, axis, ControlSize(axis), ForceExpand(axis), alongOther, mn, pref, flex);
    return;
  }
  mn = pref = flex = 0;
  if (ForceExpand(axis)) flex = 1;
}

ScrollHorizontalOrVerticalLayoutGroup::Totals ScrollHorizontalOrVerticalLayoutGroup::Accumulate(int count,
                                                                                                int axis) {
  // True for the axis across the list: a vertical list has it true for axis 0 and false for axis
  // 1.
  const bool alongOther = isVertical() != (axis == 1);
  Totals t{PaddingSum(axis), PaddingSum(axis), 0};
  // Returns ahead of the subtraction of m_Spacing below, so an empty list measures its padding
  // alone.
  if (count <= 0) return t;
  float mn = 0, pref = 0, flex = 0;
  if (alongOther) {
    // Across the list no entry asks Lua: they all have the first one's sizes.
    Sizes(0, axis, true, mn, pref, flex);
    t.min = std::max(mn + PaddingSum(axis), t.min);
    t.preferred = std::max(pref + PaddingSum(axis), t.preferred);
    t.flexible = std::max(flex, t.flexible);
    return t;
  }
  if (Uniform()) {
    Sizes(0, axis, false, mn, pref, flex);
    const float n = static_cast<float>(count);
    // Equal entries are multiplied instead of measured one by one: three with pref = 50, spacing
    // 10 and padding 20 give 20 + 3 × 60 = 200, and 190 after the trailing spacing comes off.
    t.min += n * (mn + m_Spacing);
    t.preferred += n * (pref + m_Spacing);
    t.flexible += n * flex;
  } else {
    for (int i = 0; i < count; ++i) {
      Sizes(i, axis, false, mn, pref, flex);
      t.min += mn + m_Spacing;
      t.preferred += pref + m_Spacing;
      t.flexible += flex;
    }
  }
  t.min -= m_Spacing;
  t.preferred -= m_Spacing;
  return t;
}

void ScrollHorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
  const Totals t = Accumulate(m_ItemCount, axis);
  SetLayoutInputForAxis(t.min, std::max(t.min, t.preferred), t.flexible, axis);
}

float ScrollHorizontalOrVerticalLayoutGroup::CacuSize(int ic, int axis) {
  const Totals t = Accumulate(ic, axis);
  return std::max(t.min, t.preferred);
}

void ScrollHorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0);
}

void ScrollHorizontalOrVerticalLayoutGroup::ComputeLayoutVertical() { CalcAlongAxis(1); }

ScrollHorizontalOrVerticalLayoutGroup::Walk ScrollHorizontalOrVerticalLayoutGroup::StartWalk(int axis) const {
  const float size = ContentSize()[axis];
  const float totalMin = GetTotalMinSize(axis);
  const float totalPref = GetTotalPreferredSize(axis);
  const float totalFlex = GetTotalFlexibleSize(axis);
  Walk w;
  w.pos = PaddingStart(axis);
  if (totalFlex == 0 && size > totalPref) w.pos = GetStartOffset(axis, totalPref - PaddingSum(axis));
  // The share of the way from minimum to preferred size: totals of 100 and 300 in a content of 200
  // give 0.5. Equal totals are skipped, as they would divide by zero.
  if (totalMin != totalPref) w.t = std::clamp((size - totalMin) / (totalPref - totalMin), 0.0f, 1.0f);
  if (size > totalPref && totalFlex > 0) w.f = (size - totalPref) / totalFlex;
  return w;
}

// Computes an entry's slot (size) and the stretch its item covers in it. A controlled item fills
// the slot; otherwise it keeps its preferred length and is aligned: slot 100, pref 60 and
// alignment 0.5 cover pos + 20 to pos + 80.
void ScrollHorizontalOrVerticalLayoutGroup::Span(const Walk& w, int axis, float mn, float pref, float flex,
                                                 float pos, float& start, float& end, float& size) const {
  size = mn + (pref - mn) * w.t + flex * w.f;
  if (ControlSize(axis)) {
    start = pos;
    end = pos + size;
  } else {
    start = pos + GetAlignmentOnAxis(axis) * (size - pref);
    end = start + pref;
  }
}

// Finds the visible entries along the main axis. Equal entries allow the range to be computed
// directly; otherwise positions have to be summed from the first entry on.
void ScrollHorizontalOrVerticalLayoutGroup::setItems() {
  Engine::Vector2 wmin, wmax;
  if (!VisibleWindow(wmin, wmax)) return;
  const int a = MainAxis();
  const Walk w = StartWalk(a);
  float mn = 0, pref = 0, flex = 0, start = 0, end = 0, size = 0;
  if (Uniform() && m_ItemCount > 0) {
    Sizes(0, a, false, mn, pref, flex);
    Span(w, a, mn, pref, flex, w.pos, start, end, size);
    const float step = size + m_Spacing;
    // A step of zero or less gives no usable estimate by division, so that case falls through to
    // the full pass.
    if (step > 0) {
      // Entry i spans [start + i × step, end + i × step]; the candidates one either side
      // of the estimate are checked exactly, as the pass over every entry would.
      auto spanOf = [&](int i) {
        return std::pair{start + static_cast<float>(i) * step, end + static_cast<float>(i) * step};
      };
      auto shown = [&](int i) {
        const auto [s, e] = spanOf(i);
        return !(e < wmin[a] || s > wmax[a]);
      };
      // With start = 0, end = 50, step = 60 and a window of 130 to 300 in a long list, lo is 0 and
      // hi is 6; the trimming below leaves 2 to 5.
      const double lo = std::floor((static_cast<double>(wmin[a]) - end) / step) - 1;
      const double hi = std::ceil((static_cast<double>(wmax[a]) - start) / step) + 1;
      // Clamped while still doubles, so the casts stay in range. A window far past the end gives
      // first = m_ItemCount and one far before the start gives last = -1; both make an empty
      // range, and ShowRange then returns the active items.
      int first = static_cast<int>(std::clamp(lo, 0.0, static_cast<double>(m_ItemCount)));
      int last = static_cast<int>(std::clamp(hi, -1.0, static_cast<double>(m_ItemCount - 1)));
      while (first <= last && !shown(first)) ++first;
      while (last >= first && !shown(last)) --last;
      ShowRange(first, last + 1);
      return;
    }
  }
  float pos = w.pos;
  std::vector<char> visible(static_cast<std::size_t>(std::max(m_ItemCount, 0)));
  for (int i = 0; i < m_ItemCount; ++i) {
    Sizes(i, a, false, mn, pref, flex);
    Span(w, a, mn, pref, flex, pos, start, end, size);
    visible[static_cast<std::size_t>(i)] = !(end < wmin[a] || start > wmax[a]);
    pos += size + m_Spacing;
  }
  ShowWhere([&](int i) { return visible[static_cast<std::size_t>(i)] != 0; });
}

void ScrollHorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  const int main = MainAxis();
  float mn = 0, pref = 0, flex = 0, start = 0, end = 0, size = 0;
  const Engine::Vector2 contentSize = ContentSize();
  if (axis == main) {
    const Walk w = StartWalk(axis);
    const float align = GetAlignmentOnAxis(axis);
    // Uses the shared variable size through the reference capture, so size has to be set for the
    // entry before each call. An item whose size is not controlled is aligned by its actual
    // length.
    auto place = [&](Engine::RectTransform* item, float pos) {
      if (!item) return;
      if (ControlSize(axis))
        SetChildAlongAxisWithSize(item, axis, pos, size);
      else
        SetChildAlongAxis(item, axis, pos + align * (size - item->GetRect().size()[axis]));
    };
    if (Uniform()) {
      if (m_ItemCount <= 0) return;
      Sizes(0, axis, false, mn, pref, flex);
      Span(w, axis, mn, pref, flex, w.pos, start, end, size);
      const float step = size + m_Spacing;
      for (const auto& [i, item] : activedItems) place(item.Get(), w.pos + static_cast<float>(i) * step);
      return;
    }
    float pos = w.pos;
    for (int i = 0; i < m_ItemCount; ++i) {
      Sizes(i, axis, false, mn, pref, flex);
      size = mn + (pref - mn) * w.t + flex * w.f;
      if (auto it = activedItems.find(i); it != activedItems.end()) place(it->second.Get(), pos);
      pos += size + m_Spacing;
    }
    return;
  }
  const float span = contentSize[axis];
  for (const auto& [i, ref] : activedItems) {
    Engine::RectTransform* item = ref.Get();
    if (!item) continue;
    Sizes(i, axis, true, mn, pref, flex);
    // Across the list an inflexible entry gets its preferred size at most, a flexible one the room
    // inside the padding: span 200, padding 20 and pref 120 give 120 or 180.
    const float required = ClampLoHi(span - PaddingSum(axis), mn, flex > 0 ? span : pref);
    const float p = GetStartOffset(axis, required);
    if (ControlSize(axis))
      SetChildAlongAxisWithSize(item, axis, p, required);
    else
      SetChildAlongAxis(item, axis, p + GetAlignmentOnAxis(axis) * (required - item->GetRect().size()[axis]));
  }
}

// --- grid ---

int ScrollGridLayoutGroup::CellCountX() const {
  return FitCount(ContentSize().x - PaddingSum(0), m_CellSize.x, m_Spacing.x);
}

int ScrollGridLayoutGroup::CellCountY() const {
  return FitCount(ContentSize().y - PaddingSum(1), m_CellSize.y, m_Spacing.y);
}

// Counts cells per line and in the occupied block. With room for 4 by 3 and 10 entries along the
// horizontal axis, perMain = 4, countX = 4 and countY = ceil(10 / 4) = 3. perMain is not limited
// by the entry count, so it stays at least 1 and can divide.
ScrollGridLayoutGroup::Counts ScrollGridLayoutGroup::GetCounts() const {
  const int cellX = CellCountX();
  const int cellY = CellCountY();
  const int n = m_ItemCount;
  Counts c;
  if (m_StartAxis == Axis::Horizontal) {
    c.perMain = cellX;
    c.countX = ClampLoHi(cellX, 1, n);
    c.countY = ClampLoHi(cellY, 1, CeilDiv(n, cellX));
  } else {
    c.perMain = cellY;
    c.countY = ClampLoHi(cellY, 1, n);
    c.countX = ClampLoHi(cellX, 1, CeilDiv(n, cellY));
  }
  const float blockX =
      static_cast<float>(c.countX) * m_CellSize.x + static_cast<float>(c.countX - 1) * m_Spacing.x;
  const float blockY =
      static_cast<float>(c.countY) * m_CellSize.y + static_cast<float>(c.countY - 1) * m_Spacing.y;
  c.start = {GetStartOffset(0, blockX), GetStartOffset(1, blockY)};
  return c;
}

Engine::Rect ScrollGridLayoutGroup::CellOf(int index) const { return CellOf(index, GetCounts()); }

// With perMain = 4, index 6 is column 2 of row 1; starting from a right-hand corner with countX =
// 4 mirrors the column to 4 - 1 - 2 = 1.
Engine::Rect ScrollGridLayoutGroup::CellOf(int index, const Counts& c) const {
  int col = 0, row = 0;
  if (m_StartAxis == Axis::Horizontal) {
    col = index % c.perMain;
    row = index / c.perMain;
  } else {
    col = index / c.perMain;
    row = index % c.perMain;
  }
  if (m_StartCorner == Corner::UpperRight || m_StartCorner == Corner::LowerRight) col = c.countX - 1 - col;
  if (m_StartCorner == Corner::LowerLeft || m_StartCorner == Corner::LowerRight) row = c.countY - 1 - row;
  return {c.start.x + (m_CellSize.x + m_Spacing.x) * static_cast<float>(col),
          c.start.y + (m_CellSize.y + m_Spacing.y) * static_cast<float>(row), m_CellSize.x, m_CellSize.y};
}

void ScrollGridLayoutGroup::setItems() {
  if (!IsActive()) return;
  Engine::Vector2 wmin, wmax;
  if (!VisibleWindow(wmin, wmax)) return;
  const Counts c = GetCounts();
  ShowWhere([&](int i) {
    const Engine::Rect cell = CellOf(i, c);
    // Only the axis across the lines is tested, so a row or column is shown or hidden as a whole.
    if (m_StartAxis == Axis::Vertical) return !(cell.x + cell.width < wmin.x || cell.x > wmax.x);
    return !(cell.y + cell.height < wmin.y || cell.y > wmax.y);
  });
}

float ScrollGridLayoutGroup::CacuSize(int ic, int axis) {
  if (axis == 0) {
    // The width aims at a square: 10 entries give ceil(3.16) = 4 columns, and cells of 100 with
    // gaps of 10 then need 4 × 110 - 10 = 430 plus padding.
    const float cols = std::ceil(std::sqrt(static_cast<float>(std::max(ic, 0))));
    return PaddingSum(0) + (m_CellSize.x + m_Spacing.x) * cols - m_Spacing.x;
  }
  // The row count follows the content's present width, so the height fits the final width only
  // once that has been set.
  const int perRow = FitCount(ContentSize().x - PaddingSum(0), m_CellSize.x, m_Spacing.x);
  const float rows = static_cast<float>(CeilDiv(ic, perRow));
  return PaddingSum(1) + (m_CellSize.y + m_Spacing.y) * rows - m_Spacing.y;
}

void ScrollGridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  SetLayoutInputForAxis(PaddingSum(0) + m_CellSize.x, CacuSize(m_ItemCount, 0), -1, 0);
}

void ScrollGridLayoutGroup::ComputeLayoutVertical() {
  const float v = CacuSize(m_ItemCount, 1);
  SetLayoutInputForAxis(v, v, -1, 1);
}

// Sets anchors and size but no position; that waits for SetLayoutVertical, as a cell's place
// depends on both the width and the height.
void ScrollGridLayoutGroup::SetLayoutHorizontal() {
  using P = Engine::DrivenTransformProperties;
  for (const auto& [i, ref] : activedItems) {
    Engine::RectTransform* item = ref.Get();
    if (!item) continue;
    tracker_.Add(this, item, P::Anchors | P::AnchoredPosition | P::SizeDelta);
    item->SetAnchorMin({0, 1});
    item->SetAnchorMax({0, 1});
    item->SetSizeDelta(m_CellSize);
  }
}

void ScrollGridLayoutGroup::SetLayoutVertical() {
  const Counts c = GetCounts();
  for (const auto& [i, ref] : activedItems) {
    Engine::RectTransform* item = ref.Get();
    if (!item) continue;
    const Engine::Rect cell = CellOf(i, c);
    SetChildAlongAxisWithSize(item, 0, cell.x, m_CellSize.x);
    SetChildAlongAxisWithSize(item, 1, cell.y, m_CellSize.y);
  }
}

}  // namespace Game

namespace Engine {

// Explicit specializations have to stand in a namespace enclosing the template and ahead of their
// first use, so namespace Game is interrupted here, before the registration.
template <>
struct EnumNames<Game::ScrollGridLayoutGroup::Corner> {
  using C = Game::ScrollGridLayoutGroup::Corner;
  static constexpr std::pair<const char*, C> names[] = {{"UpperLeft", C::UpperLeft},
                                                        {"UpperRight", C::UpperRight},
                                                        {"LowerLeft", C::LowerLeft},
                                                        {"LowerRight", C::LowerRight}};
};

template <>
struct EnumNames<Game::ScrollGridLayoutGroup::Axis> {
  using A = Game::ScrollGridLayoutGroup::Axis;
  static constexpr std::pair<const char*, A> names[] = {{"Horizontal", A::Horizontal},
                                                        {"Vertical", A::Vertical}};
};

}  // namespace Engine

namespace Game {
namespace {

template <class Builder>
Builder& GroupFields(Builder& b) {
  Engine::LayoutGroup::BaseFields(b);
  return b.Field("m_ScrollRect", &ScrollLayoutGroup::m_ScrollRect)
      .Field("m_ItemCount", &ScrollLayoutGroup::m_ItemCount)
      .Field("m_ItemSource", &ScrollLayoutGroup::m_ItemSource);
}

// One body serves both list types, since their fields are members of the shared base class.
template <class T>
void RegisterList(const char* name) {
  auto b = Engine::ComponentRegistry::Register<T>(name);
  GroupFields(b)
      .Field("m_Spacing", &ScrollHorizontalOrVerticalLayoutGroup::m_Spacing)
      .Field("m_ChildForceExpandWidth", &ScrollHorizontalOrVerticalLayoutGroup::m_ChildForceExpandWidth)
      .Field("m_ChildForceExpandHeight", &ScrollHorizontalOrVerticalLayoutGroup::m_ChildForceExpandHeight)
      .Field("m_ChildControlWidth", &ScrollHorizontalOrVerticalLayoutGroup::m_ChildControlWidth)
      .Field("m_ChildControlHeight", &ScrollHorizontalOrVerticalLayoutGroup::m_ChildControlHeight);
}

}  // namespace

void RegisterScrollLayoutGroupTypes() {
  RegisterList<ScrollHorizontalLayoutGroup>("Game.ScrollHorizontalLayoutGroup");
  RegisterList<ScrollVerticalLayoutGroup>("Game.ScrollVerticalLayoutGroup");
  auto grid = Engine::ComponentRegistry::Register<ScrollGridLayoutGroup>("Game.ScrollGridLayoutGroup");
  // The grid registers its own m_Spacing, a value per axis, where the lists have a single number.
  GroupFields(grid)
      .Field("m_StartCorner", &ScrollGridLayoutGroup::m_StartCorner)
      .Field("m_StartAxis", &ScrollGridLayoutGroup::m_StartAxis)
      .Field("m_CellSize", &ScrollGridLayoutGroup::m_CellSize)
      .Field("m_Spacing", &ScrollGridLayoutGroup::m_Spacing);
  ScrollLayoutGroupItemSource::RegisterComponentType();
}

}  // namespace Game
