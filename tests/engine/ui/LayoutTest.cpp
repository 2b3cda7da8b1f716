#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

RectTransform* NewRect(const char* name, Transform* parent = nullptr,
                       const Vector2& size = Vector2(100, 100)) {
  GameObject* go = GameObject::CreateWithTransform<RectTransform>(name);
  if (parent) go->transform()->SetParent(parent, false);
  auto* rt = go->TransformAs<RectTransform>();
  rt->SetSizeDelta(size);
  return rt;
}

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// The smallest real kind: stacks its children downward, each as tall as its
// preferred height, as wide as the group without padding.
class StackGroup : public LayoutGroup {
 public:
  float spacing = 0;

  void CalculateLayoutInputHorizontal() override {
    LayoutGroup::CalculateLayoutInputHorizontal();
    Calls().push_back(gameObject()->Name() + ".inputH");
    SetLayoutInputForAxis(static_cast<float>(padding().horizontal()),
                          static_cast<float>(padding().horizontal()), 0, 0);
  }
  void CalculateLayoutInputVertical() override {
    Calls().push_back(gameObject()->Name() + ".inputV");
    float total = static_cast<float>(padding().vertical());
    for (RectTransform* c : rectChildren()) total += LayoutUtility::GetPreferredHeight(c) + spacing;
    if (!rectChildren().empty()) total -= spacing;
    SetLayoutInputForAxis(total, total, 0, 1);
  }
  void SetLayoutHorizontal() override {
    Calls().push_back(gameObject()->Name() + ".setH");
    const float width = rectTransform()->GetRect().width - static_cast<float>(padding().horizontal());
    for (RectTransform* c : rectChildren()) SetChildAlongAxisWithSize(c, 0, GetStartOffset(0, width), width);
  }
  void SetLayoutVertical() override {
    Calls().push_back(gameObject()->Name() + ".setV");
    float pos = GetStartOffset(1, GetTotalPreferredSize(1) - static_cast<float>(padding().vertical()));
    for (RectTransform* c : rectChildren()) {
      const float h = LayoutUtility::GetPreferredHeight(c);
      SetChildAlongAxisWithSize(c, 1, pos, h);
      pos += h + spacing;
    }
  }
};

// Where a child's rectangle sits in its parent's layout space (top-left origin, y down).
Rect InLayoutSpace(const RectTransform* child) {
  const auto* parent = dynamic_cast<const RectTransform*>(child->Parent());
  const Rect pr = parent->GetRect();
  const Rect r = child->GetRect();
  const Vector3& p = child->LocalPosition();
  return {p.x + r.xMin() - pr.xMin(), pr.yMax() - (p.y + r.yMax()), r.width, r.height};
}

class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Calls().clear();
    root_ = NewRect("Root", nullptr, Vector2(200, 300));
    group_ = root_->gameObject()->AddComponent<StackGroup>();
  }
  RectTransform* root_ = nullptr;
  StackGroup* group_ = nullptr;
};

TEST_F(LayoutTest, StartOffsetAndAlignmentFollowPaddingOnEachAxis) {
  group_->SetPadding({10, 30, 5, 15});
  struct Case {
    TextAnchor anchor;
    float alignX, alignY;
    float startX, startY;  // a block of 60 on both axes
  };
  // Free space: x 200 - 40 - 60 = 100, y 300 - 20 - 60 = 220.
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, 0, 10, 5},     {TextAnchor::MiddleCenter, 0.5f, 0.5f, 60, 115},
      {TextAnchor::LowerRight, 1, 1, 110, 225}, {TextAnchor::UpperRight, 1, 0, 110, 5},
      {TextAnchor::LowerLeft, 0, 1, 10, 225},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    group_->SetChildAlignment(c.anchor);
    EXPECT_FLOAT_EQ(group_->GetAlignmentOnAxis(0), c.alignX);
    EXPECT_FLOAT_EQ(group_->GetAlignmentOnAxis(1), c.alignY);
    EXPECT_FLOAT_EQ(group_->GetStartOffset(0, 60), c.startX);
    EXPECT_FLOAT_EQ(group_->GetStartOffset(1, 60), c.startY);
  }
  // A block larger than the space starts before the padding when aligned away from the start.
  group_->SetChildAlignment(TextAnchor::LowerRight);
  EXPECT_FLOAT_EQ(group_->GetStartOffset(1, 400), 5 + (300 - 420.0f));
}

TEST_F(LayoutTest, ChildrenArePlacedFromTheTopLeftWhateverTheirPivot) {
  for (const Vector2& pivot : {Vector2(0, 0), Vector2(0.5f, 0.5f), Vector2(1, 0.25f)}) {
    RectTransform* child = NewRect("Child", root_, Vector2(40, 20));
    child->SetPivot(pivot);
    group_->SetChildAlongAxis(child, 0, 15);
    group_->SetChildAlongAxis(child, 1, 25);
    EXPECT_EQ(child->AnchorMin(), Vector2(0, 1));
    EXPECT_EQ(child->AnchorMax(), Vector2(0, 1));
    EXPECT_EQ(InLayoutSpace(child), Rect(15, 25, 40, 20)) << pivot.x << "," << pivot.y;
    group_->SetChildAlongAxisWithSize(child, 1, 7, 33);
    EXPECT_EQ(InLayoutSpace(child), Rect(15, 7, 40, 33));
    Object::DestroyImmediate(child->gameObject());
  }
  group_->SetChildAlongAxis(nullptr, 0, 1);  // skipped
}

TEST_F(LayoutTest, TheGroupRecordsWhatItDrivesUntilTheNextPassOrItsDisable) {
  RectTransform* a = NewRect("A", root_);
  RectTransform* b = NewRect("B", root_);
  World::Step(0.1f);
  for (RectTransform* c : {a, b}) {
    EXPECT_EQ(c->drivenByObject(), group_);
    EXPECT_EQ(c->drivenProperties(), DrivenTransformProperties::Anchors |
                                         DrivenTransformProperties::AnchoredPosition |
                                         DrivenTransformProperties::SizeDelta);
  }
  // A child taken out of the layout is given back on the next pass.
  b->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
  World::Step(0.1f);
  EXPECT_EQ(group_->rectChildren(), std::vector<RectTransform*>{a});
  EXPECT_EQ(b->drivenByObject(), nullptr);
  EXPECT_EQ(b->drivenProperties(), DrivenTransformProperties::None);
  group_->SetEnabled(false);
  EXPECT_EQ(a->drivenByObject(), nullptr);
}

TEST_F(LayoutTest, ThePassRunsInTheCanvasUpdateOnlyWhenSomethingIsDirty) {
  RectTransform* a = NewRect("A", root_);
  RectTransform* b = NewRect("B", root_);
  auto* ea = a->gameObject()->AddComponent<LayoutElement>();
  World::Step(0.1f);
  // Preferred height -1 is unset: the other elements (none) give 0.
  EXPECT_FLOAT_EQ(ea->preferredHeight(), -1);
  EXPECT_EQ(InLayoutSpace(a), Rect(0, 0, 200, 0));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Root.inputH", "Root.setH", "Root.inputV", "Root.setV"}));

  Calls().clear();
  World::Step(0.1f);
  EXPECT_TRUE(Calls().empty());

  struct Change {
    const char* what;
    std::function<void()> apply;
    bool queues;
  };
  const Change changes[] = {
      {"a different padding",
       [&] {
         group_->SetPadding({4, 6, 8, 0});
       },
       true},
      {"the same padding",
       [&] {
         group_->SetPadding({4, 6, 8, 0});
       },
       false},
      {"an element's preferred height", [&] { ea->SetPreferredHeight(30); }, true},
      {"the same preferred height", [&] { ea->SetPreferredHeight(30); }, false},
      {"the alignment", [&] { group_->SetChildAlignment(TextAnchor::MiddleCenter); }, true},
      {"a new child", [&] { NewRect("C", root_); }, true},
      {"the group's size", [&] { root_->SetSizeDelta(Vector2(210, 300)); }, true},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    EXPECT_EQ(LayoutRebuilder::pendingCount(), c.queues ? 1 : 0);
    World::Step(0.1f);
    EXPECT_EQ(LayoutRebuilder::pendingCount(), 0);
  }
  // Padding 4/6 horizontally, top 8; 30 + 0 + 0 tall, centred in 300 - 8.
  EXPECT_EQ(InLayoutSpace(a), Rect(4, 8 + (300 - 8 - 30) * 0.5f, 200, 30));
  EXPECT_EQ(InLayoutSpace(b).y, InLayoutSpace(a).y + 30);
}

TEST_F(LayoutTest, NestedGroupsAreLaidOutFromTheirRootChildrenInputFirst) {
  RectTransform* inner = NewRect("Inner", root_);
  inner->gameObject()->AddComponent<StackGroup>();
  RectTransform* leaf = NewRect("Leaf", inner);
  leaf->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(40);
  World::Step(0.1f);
  Calls().clear();
  // A mark deep inside queues the outer root once.
  leaf->GetComponent<LayoutElement>()->SetPreferredHeight(50);
  LayoutRebuilder::MarkLayoutForRebuild(inner);
  EXPECT_EQ(LayoutRebuilder::pendingCount(), 1);
  World::Step(0.1f);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Inner.inputH", "Root.inputH", "Root.setH", "Inner.setH",
                                               "Inner.inputV", "Root.inputV", "Root.setV", "Inner.setV"}));
  EXPECT_EQ(InLayoutSpace(inner), Rect(0, 0, 200, 50));
  EXPECT_EQ(InLayoutSpace(leaf), Rect(0, 0, 200, 50));
  // A plain rectangle with no controller and no group above queues nothing.
  LayoutRebuilder::MarkLayoutForRebuild(NewRect("Loose"));
  EXPECT_EQ(LayoutRebuilder::pendingCount(), 0);
}

TEST_F(LayoutTest, AFitterSizesItsRectangleToTheGroupsPreferredSize) {
  auto* fitter = root_->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  group_->SetPadding({0, 0, 10, 10});
  group_->spacing = 5;
  for (float h : {30.0f, 40.0f})
    NewRect("Item", root_)->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(h);
  World::Step(0.1f);
  EXPECT_FLOAT_EQ(root_->GetRect().height, 10 + 30 + 5 + 40 + 10);
  EXPECT_FLOAT_EQ(root_->GetRect().width, 200);  // unconstrained
  EXPECT_EQ(root_->drivenProperties(), DrivenTransformProperties::SizeDeltaY);
  // The fitter's own resize inside the pass does not queue the pass again.
  EXPECT_EQ(LayoutRebuilder::pendingCount(), 0);
}

TEST_F(LayoutTest, TemplatesSetTheLayoutSettings) {
  LayoutElement::RegisterComponentType();
  ContentSizeFitter::RegisterComponentType();
  const FieldContext ctx;
  auto* e = NewRect("E")->gameObject()->AddComponent<LayoutElement>();
  const ComponentType* et = ComponentRegistry::Find("LayoutElement");
  ASSERT_NE(et, nullptr);
  et->FindField("preferredHeight")->set(*e, 12.5, ctx);
  et->FindField("ignoreLayout")->set(*e, true, ctx);
  et->FindField("layoutPriority")->set(*e, 3, ctx);
  EXPECT_FLOAT_EQ(e->preferredHeight(), 12.5f);
  EXPECT_TRUE(e->ignoreLayout());
  EXPECT_EQ(e->layoutPriority(), 3);
  auto* f = e->gameObject()->AddComponent<ContentSizeFitter>();
  ComponentRegistry::Find("ContentSizeFitter")->FindField("horizontalFit")->set(*f, "MinSize", ctx);
  EXPECT_EQ(f->horizontalFit(), ContentSizeFitter::FitMode::MinSize);
  EXPECT_THROW(ComponentRegistry::Find("ContentSizeFitter")->FindField("verticalFit")->set(*f, "Huge", ctx),
               std::exception);
}

}  // namespace
}  // namespace Engine
