/*
 * Drives a paging scroll view through drags, releases and page calls, and checks which page it
 * picks, where its content heads and which page changes it reports. Except where a test builds its
 * own view, MakePager sets one up and steps a frame, because the pages do not exist before that. A
 * listener collects the reported changes in events_, which is how a test tells a reported change
 * from a silent one. Positions are the content's horizontal anchored position, which falls by one
 * page size from each page to the next.
 */
#include <cmath>
#include <vector>

#include "engine/eventsystem/Selectable.h"
#include "tests/ui/scroll/ScrollFixture.h"
#include "ui/scroll/ScrollRectPage.h"

namespace {

using namespace ScrollTest;
using Engine::Vector2;
using Game::ScrollRectPage;

class ScrollRectPageTest : public Fixture {
 protected:
  // A 300 wide view over a horizontal content `width` wide, pages 300 wide: page 0 at
  // 350 (for 1000), each next page 300 further left.
  ScrollRectPage* MakePager(float width, float sensitivity = 0, int adjustSpeed = 0) {
    // The content is centred on the view, so page 0 sits at (width - 300) / 2: 350 for 1000, 300
    // for 900. All fields must be set before the step at the end, since that frame reads them.
    Engine::RectTransform* view = NewRect("View", {300, 100});
    content_ = NewRect("Content", {width, 100}, view);
    page_ = view->gameObject()->AddComponent<ScrollRectPage>();
    page_->viewRect = Engine::Ref<Engine::RectTransform>(view);
    page_->contentRect = Engine::Ref<Engine::RectTransform>(content_);
    page_->pageSize = 300;
    page_->pagingSensitivity = sensitivity;
    page_->adjustSpeed = adjustSpeed;
    page_->OnPageChanged()->AddListener([this](int p) { events_.push_back(p); });
    Engine::World::Step(0.02f);  // the first frame computes the pages
    return page_;
  }

  // Begins and ends a drag with no frame and no pointer movement in between, so the page follows
  // from the position alone.
  void Release(float at) {
    content_->SetAnchoredPosition({at, 0});
    Engine::PointerEventData e(nullptr);
    page_->OnBeginDrag(e);
    page_->OnEndDrag(e);
  }

  // The pointer begins at the event's default position, so dx is the whole drag distance. The drag
  // is never ended, which leaves the content where OnDrag put it and lets the caller read the
  // damped position.
  float DragBy(float from, float dx) {
    content_->SetAnchoredPosition({from, 0});
    Engine::PointerEventData e(nullptr);
    page_->OnBeginDrag(e);
    e.position = {dx, 0};
    page_->OnDrag(e);
    return content_->AnchoredPosition().x;
  }

  ScrollRectPage* page_ = nullptr;
  std::vector<int> events_;
};

TEST_F(ScrollRectPageTest, PagesOfTheContentAndTheNearestPageOnRelease) {
  MakePager(1000);
  EXPECT_EQ(page_->TotalePageCount(), 4);  // the last one partly empty
  EXPECT_FLOAT_EQ(page_->BeginPos(), 350.0f);
  EXPECT_FLOAT_EQ(page_->getPagePos(1), 50.0f);
  struct Case {
    float releasedAt;
    int page;
  };
  // Pages lie at 350, 50, -250 and -550, so the borders are 200, -100 and -400. A release exactly
  // on a border goes to the lower page, hence the pairs 200 and 199, -100 and -101. Positions
  // beyond either end take the end page.
  const Case cases[] = {{200, 0}, {199, 1}, {-100, 1}, {-101, 2}, {-5000, 3}, {5000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.releasedAt);
    events_.clear();
    // The pager is shared by the cases, so each one starts on the page of the case before. An
    // event is expected just when the page differs: going from 199 to -100 stays on page 1 and
    // reports nothing.
    const int before = page_->CurrentPage();
    Release(c.releasedAt);
    EXPECT_EQ(page_->CurrentPage(), c.page);
    EXPECT_FLOAT_EQ(page_->TargetPos(), page_->getPagePos(c.page));
    EXPECT_EQ(events_, c.page == before ? std::vector<int>{} : std::vector<int>{c.page});
  }
}

TEST_F(ScrollRectPageTest, DraggingPastTheEndsIsDampedByTheRubberBand) {
  MakePager(1000);
  // The damping is (1 - 1 / (overshoot × 0.55 / view + 1)) × view. With overshoot and view both
  // 300 that gives about 106.5, so a drag of 300 past page 0 shows the content near 456.5 instead
  // of 650.
  const float band = (1 - 1 / 1.55f) * 300;  // an overshoot of one view size
  EXPECT_NEAR(DragBy(350, 300), 350 + band, 1e-3f);
  EXPECT_NEAR(DragBy(-550, -300), -550 - band, 1e-3f);
  EXPECT_NEAR(DragBy(350, -100), 250, 1e-3f);  // inside the pages: as dragged
  EXPECT_NEAR(band / 300, 0.355f, 0.001f);
}

TEST_F(ScrollRectPageTest, NoPagesWithoutAPageSizeAndADragStaysWithinOneUnit) {
  MakePager(1000);
  page_->pageSize = 0;
  // Changing pageSize alone is not enough here. The width has to differ from the 1000 used so far,
  // or the old pages would still be in place after the step.
  content_->SetSizeDelta({999, 100});  // a geometry change recomputes the pages
  Engine::World::Step(0.02f);
  EXPECT_EQ(page_->TotalePageCount(), 0);
  const int before = page_->CurrentPage();
  page_->ScrollToPage(before + 1);
  EXPECT_EQ(page_->CurrentPage(), before);
  const float begin = page_->BeginPos();
  const float x = DragBy(begin, -500);
  EXPECT_LT(x, begin);
  EXPECT_GT(x, begin - 1 - 300);  // one unit in the page direction, then the band
  EXPECT_TRUE(std::isfinite(x));
}

TEST_F(ScrollRectPageTest, ScrollToPageClampsMovesTheTargetOnlyAndRaisesNoEvent) {
  MakePager(900, 0, 10);
  ASSERT_EQ(page_->TotalePageCount(), 3);
  events_.clear();
  page_->ScrollToPage(7);
  EXPECT_EQ(page_->CurrentPage(), 2);
  EXPECT_TRUE(events_.empty());
  // Steps more frames than the move needs, so the check also shows that the content stays on the
  // target once it has arrived.
  Engine::World::StepFrames(10, 0.1f);  // dt × speed = 1: at the target in one frame
  EXPECT_NEAR(content_->AnchoredPosition().x, page_->getPagePos(2), 1e-3f);
  page_->ScrollToPrevPage();
  EXPECT_EQ(page_->CurrentPage(), 1);
  EXPECT_TRUE(events_.empty());
  // A release that lands elsewhere reports it.
  Release(page_->getPagePos(0));
  // events_ was last cleared before the first ScrollToPage, so a single entry also proves that
  // neither page call added one.
  EXPECT_EQ(events_, std::vector<int>{0});

  // With automatic counting the number follows from the content, and a count set by hand is
  // ignored. Without it the content is resized to fit instead: 5 pages × 300 = 1500.
  page_->autoPageCount = true;
  page_->SetTotalePageCount(5);
  EXPECT_EQ(page_->TotalePageCount(), 3);
  page_->autoPageCount = false;
  page_->SetTotalePageCount(5);
  EXPECT_EQ(page_->TotalePageCount(), 5);
  EXPECT_FLOAT_EQ(content_->SizeDelta().x, 1500.0f);
}

TEST_F(ScrollRectPageTest, AFlingProjectsTheReleaseBySpeedAndSensitivity) {
  struct Case {
    const char* name;
    float sensitivity;
    float dt;
    int page;
  };
  // Dragged from page 0 at 60 per frame to the left, let go at 230.
  const Case cases[] = {
      {"no projection without a sensitivity", 0, 0.1f, 0},
      {"600 a second skips to page 2", 1, 0.1f, 2},
      {"frames without time measure no speed", 1, 0, 0},
      {"the smoothing factor is at most 1", 1, 0.5f, 0},
  };
  // 230 is nearer to page 0 at 350 than to page 1 at 50, so a case can leave page 0 only through
  // the measured speed. That speed is 60 / 0.1 = 600 a second in the second case and 60 / 0.5 =
  // 120 in the last. With a frame time of 0 a plain division would be infinite, which the finite
  // check inside the loop guards against.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetWorld();
    events_.clear();
    MakePager(1000, c.sensitivity);
    Engine::PointerEventData e(nullptr);
    page_->OnBeginDrag(e);
    for (float x : {350.0f, 290.0f, 230.0f}) {
      content_->SetAnchoredPosition({x, 0});
      Engine::World::Step(c.dt);
      EXPECT_TRUE(std::isfinite(page_->CurSpeed()));
    }
    page_->OnEndDrag(e);
    EXPECT_EQ(page_->CurrentPage(), c.page);
    EXPECT_FLOAT_EQ(page_->CurSpeed(), 0.0f);
  }
}

TEST_F(ScrollRectPageTest, IndicatorsAreClonedOnceTheirParentIsActiveAndFollowThePage) {
  Engine::GameObject* dots = NewRect("Dots", {100, 10})->gameObject();
  // Both the template and its parent start inactive. The first step therefore computes pages but
  // makes no indicators, and the later activation of the parent is what allows them.
  Engine::GameObject* dot = NewRect("Dot", {10, 10}, dots->transform())->gameObject();
  auto* templ = dot->AddComponent<Engine::Toggle>();
  templ->SetIsOn(false);
  dot->SetActive(false);
  dots->SetActive(false);
  Engine::RectTransform* view = NewRect("View", {300, 100});
  content_ = NewRect("Content", {1000, 100}, view);
  page_ = view->gameObject()->AddComponent<ScrollRectPage>();
  page_->viewRect = Engine::Ref<Engine::RectTransform>(view);
  page_->contentRect = Engine::Ref<Engine::RectTransform>(content_);
  page_->pageSize = 300;
  page_->pageToggle = Engine::Ref<Engine::Toggle>(templ);
  Engine::World::Step(0.02f);
  EXPECT_TRUE(page_->PageToggles().empty());

  dots->SetActive(true);
  // 1200 gives four pages, as 1000 did. The new size is there to make the pager recompute, now
  // that the parent is active.
  content_->SetSizeDelta({1200, 100});
  Engine::World::Step(0.02f);
  ASSERT_EQ(page_->PageToggles().size(), 4u);
  for (const auto& t : page_->PageToggles()) EXPECT_TRUE(t->gameObject()->ActiveSelf());
  page_->ScrollToPage(2);
  EXPECT_TRUE(page_->PageToggles()[2]->IsOn());
  // Switching an indicator on moves the target there, and nothing else.
  page_->PageToggles()[3]->SetIsOn(true);
  EXPECT_FLOAT_EQ(page_->TargetPos(), page_->getPagePos(3));
  EXPECT_EQ(page_->CurrentPage(), 2);

  // The list of indicators does not shrink with the page count. Surplus ones are kept, switched
  // off and made inactive, so the size stays 4 while only two pages remain.
  content_->SetSizeDelta({600, 100});  // two pages: the others go off and away
  Engine::World::Step(0.02f);
  ASSERT_EQ(page_->PageToggles().size(), 4u);
  EXPECT_FALSE(page_->PageToggles()[3]->gameObject()->ActiveSelf());
  EXPECT_FALSE(page_->PageToggles()[3]->IsOn());
}

}  // namespace
