/*
 * Snaps a scrolling content rectangle to pages along one axis. Geometry changes lead to a new
 * first-page position and page count, then to refreshed toggles and a newly chosen page. Dragging
 * moves the content directly while LateUpdate measures its speed; on release, freshPage uses that
 * speed to pick a page and sets targetPos, towards which LateUpdate then eases the content.
 * Toggles and ScrollToPage steer through the same targetPos.
 */
#include "ui/scroll/ScrollRectPage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransformUtility.h"

namespace Game {
namespace {

float Sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

}  // namespace

// Compares exactly and stores the new values on a difference, so one change is reported once and
// the next call with equal values returns false.
bool ScrollRectPage::PagesPosCache::CheckChanged(float cs, float cp, float caMax, float caMin, float vs) {
  if (cs == contentSize && cp == contentPivot && caMax == contentAnchorMax && caMin == contentAnchorMin &&
      vs == viewSize)
    return false;
  Set(cs, cp, caMax, caMin, vs);
  return true;
}

void ScrollRectPage::PagesPosCache::Set(float cs, float cp, float caMax, float caMin, float vs) {
  contentSize = cs;
  contentPivot = cp;
  contentAnchorMax = caMax;
  contentAnchorMin = caMin;
  viewSize = vs;
}

// Copies settings only. Page count, target, drag state and the list of cloned toggles belong to
// the running instance and are not taken over.
ScrollRectPage::ScrollRectPage(const ScrollRectPage& other)
    : UIBehaviour(other),
      axis(other.axis),
      viewRect(other.viewRect),
      contentRect(other.contentRect),
      pageSize(other.pageSize),
      adjustSpeed(other.adjustSpeed),
      inverse(other.inverse),
      pageToggle(other.pageToggle),
      pagingSensitivity(other.pagingSensitivity),
      autoPageCount(other.autoPageCount) {}

void ScrollRectPage::RemapReferences(const Engine::RefRemap& map) {
  viewRect = map.Remap(viewRect);
  contentRect = map.Remap(contentRect);
  pageToggle = map.Remap(pageToggle);
}

float ScrollRectPage::ContentPos() const {
  Engine::RectTransform* content = contentRect.Get();
  // An `axis` of 1 is vertical and any other value counts as horizontal, as everywhere in this
  // class.
  return content ? content->AnchoredPosition()[axis == 1 ? 1 : 0] : 0.0f;
}

void ScrollRectPage::SetContentPos(float x) {
  Engine::RectTransform* content = contentRect.Get();
  if (!content) return;
  Engine::Vector2 pos = content->AnchoredPosition();
  pos[axis == 1 ? 1 : 0] = x;
  content->SetAnchoredPosition(pos);
}

// Has no effect with autoPageCount. Otherwise it resizes the content, and updatePagesPos then
// derives the count again from the resulting rectangle if the geometry changed.
void ScrollRectPage::SetTotalePageCount(int value) {
  if (autoPageCount || value == pageCount) return;
  pageCount = value;
  if (Engine::RectTransform* content = contentRect.Get()) {
    Engine::Vector2 size = content->SizeDelta();
    size[axis == 1 ? 1 : 0] = pageSize * static_cast<float>(value);
    content->SetSizeDelta(size);
  }
  updatePagesPos(true);
}

// Only sets the target, so the content glides there over later LateUpdate calls. Out-of-range
// pages are clamped: with 3 pages, 7 becomes 2. onPageChanged is not raised here.
void ScrollRectPage::ScrollToPage(int page) {
  if (pageCount <= 0) return;
  page = std::clamp(page, 0, pageCount - 1);
  curPage = page;
  targetPos = getPagePos(page);
  selectPageToggles(page);
}

// With `cachCheck` the work is skipped while the geometry is unchanged, which makes the call in
// each LateUpdate cheap; without it everything is recomputed.
void ScrollRectPage::updatePagesPos(bool cachCheck) {
  Engine::RectTransform* content = contentRect.Get();
  Engine::RectTransform* view = viewRect.Get();
  if (!content || !view) return;
  const int a = axis == 1 ? 1 : 0;
  const float p = content->Pivot()[a];
  const float cs = content->GetRect().size()[a];
  const float vs = view->GetRect().size()[a];
  const float aMax = content->AnchorMax()[a];
  const float aMin = content->AnchorMin()[a];
  if (cachCheck) {
    if (!posParamCache.CheckChanged(cs, p, aMax, aMin, vs)) return;
  } else {
    posParamCache.Set(cs, p, aMax, aMin, vs);
  }
  // The content's anchored position that shows the first page. With pivot and anchors at 0.5,
  // content 300, view 100, page size 100 and a grow direction of -1, it is (50 - 150) * -1 = 100.
  beginPos = (p - 0.5f) * cs + vs * (0.5f - (aMin + p * (aMax - aMin))) +
             (pageSize / 2 - cs / 2) * static_cast<float>(pagePosGrowDir());
  // A partly filled last page counts: 250 over 100 gives 3. A page size of zero or less gives 0
  // pages, and freshPage then leaves the page alone.
  pageCount = pageSize > 0 ? static_cast<int>(std::ceil(cs / pageSize)) : 0;
  // Positions from before the change would give a false speed, so the measurement restarts and
  // freshPage below picks a page without projecting.
  lastPos = kNoPos;
  curSpeed = 0;
  // Toggles come first, because freshPage selects one that may only just have been created.
  freshPageToggles();
  freshPage();
}

void ScrollRectPage::LateUpdate() {
  if (!contentRect) return;
  updatePagesPos(true);
  float x = ContentPos();
  const float dt = Engine::Time::UnscaledDeltaTime();
  if (isDragging) {
    // A frame without time gives no speed; the smoothing factor never overshoots.
    if (lastPos != kNoPos && dt > 0) curSpeed += ((x - lastPos) / dt - curSpeed) * std::min(1.0f, dt * 10);
    lastPos = x;
  } else if (std::fabs(x - targetPos) > 0.00001f) {
    // Moves a share of the remaining distance: 0.02 s at an adjustSpeed of 10 covers a fifth of
    // it. The clamp stops a long frame from passing the target.
    const float t = std::clamp(dt * static_cast<float>(adjustSpeed), 0.0f, 1.0f);
    x = x + (targetPos - x) * t;
    SetContentPos(x);
  }
}

// Chooses the page nearest to the content, after projecting a release by its speed. On equal
// distance the lower page wins, since only a strictly smaller distance replaces the best.
void ScrollRectPage::freshPage() {
  if (pageCount == 0) return;
  const int prev = curPage;
  float x = ContentPos();
  curPage = 0;
  // Squaring loses the direction and Sign restores it: speed -200, sensitivity 2 and view size 100
  // shift x by -100. The speed is used up here, so a later refresh does not project it again.
  if (curSpeed != 0) {
    Engine::RectTransform* view = viewRect.Get();
    const float vs = view ? view->GetRect().size()[axis == 1 ? 1 : 0] : 0.0f;
    // Without a deceleration (or a view) the release is not projected: the view stops
    // where it was let go.
    if (pagingSensitivity != 0 && vs != 0)
      x += curSpeed * curSpeed / (2 * pagingSensitivity * Sign(curSpeed) * vs);
    lastPos = kNoPos;
    curSpeed = 0;
  }
  float best = std::numeric_limits<float>::max();
  for (int page = 0; page < pageCount; ++page) {
    const float pos = getPagePos(page);
    const float d = std::fabs(x - pos);
    if (d < best) {
      best = d;
      curPage = page;
      targetPos = pos;
    }
  }
  selectPageToggles(curPage);
  if (curPage != prev) onPageChanged.Invoke(curPage);
}

void ScrollRectPage::OnBeginDrag(Engine::PointerEventData& e) {
  if (e.button != Engine::PointerEventData::InputButton::Left || !IsActive()) return;
  Engine::RectTransform* content = contentRect.Get();
  Engine::RectTransform* view = viewRect.Get();
  if (!content || !view) return;
  // Stays at zero if the conversion below fails. OnDrag measures from this point and
  // contentStartPosition, so its moves do not accumulate rounding from event to event.
  pointerStartLocalCursor = Engine::Vector2(0);
  Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(view, e.position, e.pressEventCamera(),
                                                                   pointerStartLocalCursor);
  contentStartPosition = content->AnchoredPosition();
  isDragging = true;
}

void ScrollRectPage::OnDrag(Engine::PointerEventData& e) {
  if (e.button != Engine::PointerEventData::InputButton::Left || !IsActive()) return;
  Engine::RectTransform* content = contentRect.Get();
  Engine::RectTransform* view = viewRect.Get();
  if (!content || !view) return;
  Engine::Vector2 local;
  if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(view, e.position,
                                                                        e.pressEventCamera(), local))
    return;
  const int a = axis == 1 ? 1 : 0;
  const float dir = static_cast<float>(pagePosGrowDir());
  Engine::Vector2 pos = contentStartPosition + (local - pointerStartLocalCursor);
  // The signed distance from the first page's position to the last one's: 3 pages of 100 with
  // direction -1 give -200.
  float r = pageCount > 1 ? pageSize * dir * static_cast<float>(pageCount - 1) : dir;
  // A page count written by hand with no page size spans nothing: one unit, as for one page.
  if (r == 0) r = dir;
  // Between the first and last page `o` lies in -0.5 to 0.5 and `over` is 0; beyond them `over` is
  // the excess as a fraction of `r`.
  const float o = (pos[a] - beginPos) / r - 0.5f;
  const float over = o - std::min(0.5f, std::fabs(o)) * Sign(o);
  if (over != 0) {
    const float ex = r * over;
    pos[a] -= ex;
    const float vs = view->GetRect().size()[a];
    // Puts back a damped part of the excess that stays below one view size. With beginPos 100, r
    // -200 and view 100, a drag to 150 has an excess of 50, is cut back to 100 and ends near
    // 121.6.
    if (vs > 0) pos[a] += (1 - 1 / (std::fabs(ex) * 0.55f / vs + 1)) * vs * Sign(ex);
  }
  // The other axis keeps its current value, so a slanted drag moves the content along `axis` only.
  pos[1 - a] = content->AnchoredPosition()[1 - a];
  content->SetAnchoredPosition(pos);
}

void ScrollRectPage::OnEndDrag(Engine::PointerEventData& e) {
  if (e.button != Engine::PointerEventData::InputButton::Left) return;
  // Cleared without an IsActive test, so a drag that ends while inactive does not leave LateUpdate
  // in its dragging branch.
  isDragging = false;
  freshPage();
}

// Grows the toggle list to the page count and never shrinks it: surplus toggles are deactivated
// and come back when the count rises. The template itself is not in the list. Under an inactive
// parent nothing is cloned or switched.
void ScrollRectPage::freshPageToggles() {
  Engine::Toggle* templ = pageToggle.Get();
  if (!templ) return;
  hasToggleList = true;
  Engine::Transform* parent = templ->transform()->Parent();
  if (parent && !parent->gameObject()->ActiveInHierarchy()) return;
  while (static_cast<int>(pageToggles.size()) < pageCount) {
    Engine::GameObject* clone = Engine::Instantiate(templ->gameObject(), parent, false);
    Engine::Toggle* toggle = clone ? clone->GetComponent<Engine::Toggle>() : nullptr;
    // The size would not grow without a toggle, so going on would loop forever.
    if (!toggle) break;
    const int index = static_cast<int>(pageToggles.size());
    Engine::Ref<ScrollRectPage> self(this);
    // The index is fixed at creation and matches the toggle's place in the list. Turning a toggle
    // off leaves the target alone.
    toggle->onValueChanged.Add([self, index](bool on) {
      if (on && self) self->targetPos = self->getPagePos(index);
    });
    pageToggles.emplace_back(toggle);
  }
  for (int i = 0; i < static_cast<int>(pageToggles.size()); ++i) {
    Engine::Toggle* toggle = pageToggles[i].Get();
    if (!toggle) continue;
    Engine::GameObject* go = toggle->gameObject();
    if (i < pageCount && !go->ActiveSelf()) {
      go->SetActive(true);
    } else if (i >= pageCount && go->ActiveSelf()) {
      go->SetActive(false);
      toggle->SetIsOn(false);
    }
  }
}

// Pages without a toggle are ignored, which covers a list not yet filled. Only the given toggle is
// turned on; the others are not touched here.
void ScrollRectPage::selectPageToggles(int page) {
  if (!hasToggleList || page < 0 || page >= static_cast<int>(pageToggles.size())) return;
  if (Engine::Toggle* toggle = pageToggles[page].Get()) toggle->SetIsOn(true);
}

// These are the same settings the copy constructor copies; a new one belongs in both places, and a
// reference also in RemapReferences.
void ScrollRectPage::RegisterComponentType() {
  Engine::ComponentRegistry::Register<ScrollRectPage>("Game.ScrollRectPage")
      .Field("axis", &ScrollRectPage::axis)
      .Field("viewRect", &ScrollRectPage::viewRect)
      .Field("contentRect", &ScrollRectPage::contentRect)
      .Field("pageSize", &ScrollRectPage::pageSize)
      .Field("adjustSpeed", &ScrollRectPage::adjustSpeed)
      .Field("inverse", &ScrollRectPage::inverse)
      .Field("pageToggle", &ScrollRectPage::pageToggle)
      .Field("pagingSensitivity", &ScrollRectPage::pagingSensitivity)
      .Field("autoPageCount", &ScrollRectPage::autoPageCount);
}

}  // namespace Game
