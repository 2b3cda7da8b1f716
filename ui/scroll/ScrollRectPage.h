#pragma once
// A paged view: a content rectangle inside a view rectangle, cut into pages of
// `pageSize` along one axis. The user drags the content (with a rubber band beyond the
// first and last page); on release the content glides to the page nearest to where the
// release, projected forward by the drag's speed, would stop. The current page shows on
// indicator toggles cloned from a template and is reported by onPageChanged whenever a
// snap lands on another page. Scripts scroll to a page, which only moves the target:
// no event. The component moves the content itself after all updates of each frame.
// Main thread only.

#include <limits>
#include <vector>

#include "engine/core/Action.h"
#include "engine/eventsystem/EventSystem.h"
#include "engine/eventsystem/Selectable.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvents.h"

namespace Game {

class ScrollRectPage : public Engine::UIBehaviour,
                       public Engine::IBeginDragHandler,
                       public Engine::IDragHandler,
                       public Engine::IEndDragHandler {
 public:
  // The page-changed event, with the new page's index.
  class PageChangedEvent : public Engine::Events::UIEvent_int {};

  // The geometry the pages were last computed from.
  struct PagesPosCache {
    float contentSize = 0;
    float contentPivot = 0;
    float contentAnchorMax = 0;
    float contentAnchorMin = 0;
    float viewSize = 0;
    // False when all five equal the stored values exactly; else stores them.
    bool CheckChanged(float cs, float cp, float caMax, float caMin, float vs);
    void Set(float cs, float cp, float caMax, float caMin, float vs);
  };

  static constexpr float kNoPos = std::numeric_limits<float>::max();

  ScrollRectPage() = default;
  ScrollRectPage(const ScrollRectPage& other);

  int TotalePageCount() const { return pageCount; }
  void SetTotalePageCount(int value);
  int CurrentPage() const { return curPage; }
  PageChangedEvent* OnPageChanged() { return &onPageChanged; }

  void ScrollToPage(int page);
  void ScrollToNextPage() { ScrollToPage(curPage + 1); }
  void ScrollToPrevPage() { ScrollToPage(curPage - 1); }
  void OnPageToggleClick(int page) { targetPos = getPagePos(page); }

  // +1 when the pages grow along +axis (vertical XOR inverse), else -1.
  int pagePosGrowDir() const { return ((axis == 1) != inverse) ? 1 : -1; }
  float getPagePos(int page) const {
    return beginPos + pageSize * static_cast<float>(pagePosGrowDir() * page);
  }
  float BeginPos() const { return beginPos; }
  float TargetPos() const { return targetPos; }
  float CurSpeed() const { return curSpeed; }
  bool IsDragging() const { return isDragging; }
  const std::vector<Engine::Ref<Engine::Toggle>>& PageToggles() const { return pageToggles; }

  // Recomputes the page geometry (with `cachCheck`, only when it changed), then snaps.
  void updatePagesPos(bool cachCheck);

  void OnBeginDrag(Engine::PointerEventData& e) override;
  void OnDrag(Engine::PointerEventData& e) override;
  void OnEndDrag(Engine::PointerEventData& e) override;
  void LateUpdate() override;
  void RemapReferences(const Engine::RefRemap& map) override;

  static void RegisterComponentType();

  // Settings.
  int axis = 0;
  Engine::Ref<Engine::RectTransform> viewRect;
  Engine::Ref<Engine::RectTransform> contentRect;
  float pageSize = 0;
  int adjustSpeed = 0;
  bool inverse = false;
  Engine::Ref<Engine::Toggle> pageToggle;
  float pagingSensitivity = 0;
  bool autoPageCount = false;

 private:
  void freshPage();
  void freshPageToggles();
  void selectPageToggles(int page);
  float ContentPos() const;
  void SetContentPos(float x);

  bool isDragging = false;
  float beginPos = 0;
  int pageCount = 0;
  float targetPos = 0;
  Engine::Vector2 pointerStartLocalCursor{0};
  Engine::Vector2 contentStartPosition{0};
  PagesPosCache posParamCache;
  bool hasToggleList = false;
  std::vector<Engine::Ref<Engine::Toggle>> pageToggles;
  float lastPos = kNoPos;
  int curPage = 0;
  PageChangedEvent onPageChanged;
  float curSpeed = 0;
};

}  // namespace Game
