/*
 * Checks the walk that turns a dotted path such as items.Array.data[12].next into a property
 * value, starting from a root object. The fixture registers two fields for a local Node type, and
 * the test builds a small object graph and follows paths through it. Bad paths fall into two
 * groups: an index past the end yields a none value, while an unknown field, a step through none
 * or an index that is not a number throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/PropertyTool.h"

namespace {

using Orlith::PropertyTool;
using Orlith::PropertyValue;

struct Node : Engine::Object {
  explicit Node(std::string n) : Object(std::move(n)) {}
  Node* next = nullptr;
  std::vector<Engine::Object*> items;

 private:
  void DestroyNow() override {}
};

class PropertyToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PropertyTool::RegisterField<Node>("next", [](const Node& n) { return PropertyValue::Of(n.next); });
    PropertyTool::RegisterField<Node>("items", [](const Node& n) { return PropertyValue::OfArray(n.items); });
  }
};

TEST_F(PropertyToolTest, WalksFieldsAndTwoDigitArrayIndices) {
  std::vector<std::unique_ptr<Node>> owned;
  Node root("root");
  // Thirteen items make 12 the last valid index, so reading just one of its digits would land on
  // item 1 or 2, whose next is null, and never reach tail.
  for (int i = 0; i < 13; ++i) {
    owned.push_back(std::make_unique<Node>("item" + std::to_string(i)));
    root.items.push_back(owned.back().get());
  }
  Node tail("tail");
  owned[12]->next = &tail;

  EXPECT_EQ(PropertyTool::GetObjectWithPropertyPath(&root, "items.Array.data[12].next").object, &tail);
  EXPECT_EQ(PropertyTool::GetObjectWithPropertyPath(&root, "items.Array.data[3]").object, owned[3].get());
  EXPECT_TRUE(
      PropertyTool::GetObjectWithPropertyPath(&root, "items.Array.data[13]").IsNone());  // past the end
  EXPECT_TRUE(PropertyTool::GetObjectWithPropertyPath(&root, "items.Array").isArray);    // no data segment
  EXPECT_TRUE(PropertyTool::GetObjectWithPropertyPath(&root, "items.Array.size").isArray);
  EXPECT_EQ(PropertyTool::GetObjectWithPropertyPath(&root, "").object, &root);

  EXPECT_THROW(PropertyTool::GetObjectWithPropertyPath(&root, "missing"), std::runtime_error);
  EXPECT_THROW(PropertyTool::GetObjectWithPropertyPath(&root, "next.next"),
               std::runtime_error);  // through none
  EXPECT_THROW(PropertyTool::GetObjectWithPropertyPath(&root, "items.Array.data[x]"), std::runtime_error);
}

}  // namespace
