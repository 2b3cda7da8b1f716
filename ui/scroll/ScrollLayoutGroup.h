#pragma once
// Virtualised scroll lists and grids. A group sits on a scroll view's content and lays
// out `itemCount` entries, but only the entries whose cells meet the scroll view's
// visible window own an item: an item whose entry scrolls out is deactivated and
// stacked, and the next entry that scrolls in takes the top of the stack (last in,
// first out) before the item source is asked to create one. Newly assigned items get
// their entry's data bound through the item source; Lua hears of releasing items only
// once, when the group is destroyed.
//
// Positions are in the content's layout space (origin top-left, y downward). The list
// places every entry after all earlier ones (each entry's size may come from Lua), the
// grid fills rows or columns of fixed cells from a chosen corner. When a list does not
// size its items along its main axis every entry has the same size, and its passes
// work out positions and the visible range by arithmetic instead of walking every
// entry. A group without a scroll view shows nothing. Main thread only.

#include <map>
#include <set>
#include <vector>

#include "engine/eventsystem/ScrollRect.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/scroll/ScrollLayoutGroupItemSource.h"

namespace Game {

class ScrollLayoutGroup : public Engine::LayoutGroup {
 public:
  // Recomputes which entries are shown.
  virtual void setItems() = 0;
  // Extent along `axis` of the first `ic` entries, padding included.
  virtual float CacuSize(int ic, int axis) = 0;
  // The vertical layout-input step (the toolkit's vertical input calls it).
  virtual void ComputeLayoutVertical() {}

  Engine::ScrollRect* scrollRect() const { return m_ScrollRect.Get(); }
  int itemCount() const { return m_ItemCount; }
  // A different count is stored, marks the layout dirty and recomputes what is shown.
  void SetitemCount(int count);
  ScrollLayoutGroupItemSource* itemSource() const { return m_ItemSource.Get(); }
  void SetitemSource(ScrollLayoutGroupItemSource* source);

  void SetItemCount(int count, bool reSetData);
  void SetLayoutDirty() { SetDirty(); }
  void onScrollValueChange(Engine::Vector2 pos);
  // Takes an item for the entry (the stack's top, else a new one); null when the item
  // source made none, and nothing is then recorded.
  Engine::RectTransform* getItem(int index);
  void returnItem(Engine::RectTransform* item);
  void setDataToItem(bool setAll);

  // Entry index → the item that shows it.
  const std::map<int, Engine::Ref<Engine::RectTransform>>& ActivedItems() const { return activedItems; }
  int CachedCount() const { return static_cast<int>(cacheItems.size()); }
  // The visible window in layout space; false without a scroll view or content.
  bool VisibleWindow(Engine::Vector2& wmin, Engine::Vector2& wmax) const;

  void CalculateLayoutInputVertical() override { ComputeLayoutVertical(); }
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void RemapReferences(const Engine::RefRemap& map) override;

  // Settings (content sets them; scripts read them).
  Engine::Ref<Engine::ScrollRect> m_ScrollRect;
  int m_ItemCount = 0;
  Engine::Ref<ScrollLayoutGroupItemSource> m_ItemSource;

 protected:
  ScrollLayoutGroup() = default;
  ScrollLayoutGroup(const ScrollLayoutGroup& other)
      : LayoutGroup(other),
        m_ScrollRect(other.m_ScrollRect),
        m_ItemCount(other.m_ItemCount),
        m_ItemSource(other.m_ItemSource) {}
  // Hides the shown entries outside [`visibleBegin`, `visibleEnd`) and shows those
  // inside, visiting the indices in ascending order as a pass over every entry would.
  void ShowRange(int visibleBegin, int visibleEnd);
  // The same with a visibility test per entry, over every entry.
  template <class Visible>
  void ShowWhere(Visible&& visible);
  Engine::Vector2 ContentSize() const;
  float PaddingSum(int axis) const {
    return static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  }
  float PaddingStart(int axis) const { return static_cast<float>(axis == 0 ? padding_.left : padding_.top); }

  std::vector<Engine::Ref<Engine::RectTransform>> cacheItems;
  std::map<int, Engine::Ref<Engine::RectTransform>> activedItems;
  std::set<int> needSetDataIndex;

 private:
  void Subscribe(bool on);
  bool subscribed_ = false;
};

// One row (horizontal) or one column (vertical) of entries with per-entry sizes.
class ScrollHorizontalOrVerticalLayoutGroup : public ScrollLayoutGroup {
 public:
  virtual bool isVertical() const = 0;

  float spacing() const { return m_Spacing; }
  void Setspacing(float v) { SetProperty(m_Spacing, v); }
  bool childForceExpandWidth() const { return m_ChildForceExpandWidth; }
  void SetchildForceExpandWidth(bool v) { SetProperty(m_ChildForceExpandWidth, v); }
  bool childForceExpandHeight() const { return m_ChildForceExpandHeight; }
  void SetchildForceExpandHeight(bool v) { SetProperty(m_ChildForceExpandHeight, v); }
  bool childControlWidth() const { return m_ChildControlWidth; }
  void SetchildControlWidth(bool v) { SetProperty(m_ChildControlWidth, v); }
  bool childControlHeight() const { return m_ChildControlHeight; }
  void SetchildControlHeight(bool v) { SetProperty(m_ChildControlHeight, v); }

  void setItems() override;
  float CacuSize(int ic, int axis) override;
  void CalculateLayoutInputHorizontal() override;
  void ComputeLayoutVertical() override;
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

  float m_Spacing = 0;
  bool m_ChildForceExpandWidth = true;
  bool m_ChildForceExpandHeight = true;
  bool m_ChildControlWidth = true;
  bool m_ChildControlHeight = true;

 protected:
  ScrollHorizontalOrVerticalLayoutGroup() = default;
  ScrollHorizontalOrVerticalLayoutGroup(const ScrollHorizontalOrVerticalLayoutGroup& other) = default;

 private:
  struct Totals {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
  };
  struct Walk {
    float pos = 0;
    float t = 0;
    float f = 0;
  };
  int MainAxis() const { return isVertical() ? 1 : 0; }
  bool ControlSize(int axis) const { return axis == 0 ? m_ChildControlWidth : m_ChildControlHeight; }
  bool ForceExpand(int axis) const { return axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight; }
  void Sizes(int index, int axis, bool alongOther, float& mn, float& pref, float& flex);
  Totals Accumulate(int count, int axis);
  void CalcAlongAxis(int axis);
  Walk StartWalk(int axis) const;
  // The span of an entry of the given sizes at `pos`, and where the next one starts.
  void Span(const Walk& w, int axis, float mn, float pref, float flex, float pos, float& start, float& end,
            float& size) const;
  // Every entry has the same sizes along the main axis (no Lua is asked).
  bool Uniform() const { return !ControlSize(MainAxis()); }
  void SetChildrenAlongAxis(int axis);
};

class ScrollHorizontalLayoutGroup : public ScrollHorizontalOrVerticalLayoutGroup {
 public:
  bool isVertical() const override { return false; }
};

class ScrollVerticalLayoutGroup : public ScrollHorizontalOrVerticalLayoutGroup {
 public:
  bool isVertical() const override { return true; }
};

// Fixed-size cells filling rows (Horizontal) or columns (Vertical) from a corner.
class ScrollGridLayoutGroup : public ScrollLayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };

  Corner startCorner() const { return m_StartCorner; }
  void SetstartCorner(Corner c) { SetProperty(m_StartCorner, c); }
  Axis startAxis() const { return m_StartAxis; }
  void SetstartAxis(Axis a) { SetProperty(m_StartAxis, a); }
  const Engine::Vector2& cellSize() const { return m_CellSize; }
  void SetcellSize(const Engine::Vector2& v) { SetProperty(m_CellSize, v); }
  const Engine::Vector2& spacing() const { return m_Spacing; }
  void Setspacing(const Engine::Vector2& v) { SetProperty(m_Spacing, v); }

  // Columns and rows that fit the content (the largest int when a cell and its
  // spacing take no room).
  int CellCountX() const;
  int CellCountY() const;
  // The layout-space rectangle (x, y from the top-left; width, height) of an entry.
  Engine::Rect CellOf(int index) const;

  void setItems() override;
  float CacuSize(int ic, int axis) override;
  void CalculateLayoutInputHorizontal() override;
  void ComputeLayoutVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

  Corner m_StartCorner = Corner::UpperLeft;
  Axis m_StartAxis = Axis::Horizontal;
  Engine::Vector2 m_CellSize{100, 100};
  Engine::Vector2 m_Spacing{0, 0};

 private:
  struct Counts {
    int perMain = 1;
    int countX = 0;
    int countY = 0;
    Engine::Vector2 start{0};
  };
  Counts GetCounts() const;
  Engine::Rect CellOf(int index, const Counts& c) const;
};

void RegisterScrollLayoutGroupTypes();

}  // namespace Game
