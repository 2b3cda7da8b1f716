/*
 * Checks the containers' promises that callers can come to depend on: when buffers grow or are
 * shared, how equal items are ordered, and what empty or out-of-range access does. BetterList and
 * PriorityQueue are driven through their public operations and compared with hand-worked results.
 * The serializable dictionaries are tested through their two parallel lists, first by calling the
 * serialize hooks directly and then through the component field codec.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "framework/core/BetterList.h"
#include "framework/core/PriorityQueue.h"
#include "framework/core/SerializableDictionaryCodec.h"

namespace {

using Orlith::BetterList;
using Velmora::PriorityQueue;

std::vector<int> Items(BetterList<int>& l) {
  std::vector<int> out;
  for (int v : l) out.push_back(v);
  return out;
}

TEST(BetterListTest, GrowthFollowsTheCapacityRules) {
  // Capacity starts at 32 and doubles until the size fits: 33 items need 64, and Resize(100) goes
  // 32, 64, 128. A smaller request such as 5 still gets 32.
  struct Case {
    const char* what;
    int start;   // items added first (-1: none, no buffer)
    int resize;  // then Resize to this (-1: none)
    int capacity;
    int size;
  } cases[] = {
      {"first add", 1, -1, 32, 1},
      {"33 adds double", 33, -1, 64, 33},
      {"resize 5 without buffer", -1, 5, 32, 5},
      {"resize 40 from 32", 1, 40, 64, 40},
      {"resize within capacity", 1, 20, 32, 20},
      {"resize 100 without buffer", -1, 100, 128, 100},
  };
  for (const auto& c : cases) {
    BetterList<int> l;
    for (int i = 0; i < c.start; ++i) l.Add(i);
    if (c.resize >= 0) l.Resize(c.resize);
    EXPECT_EQ(l.Capacity(), c.capacity) << c.what;
    EXPECT_EQ(l.Size(), c.size) << c.what;
  }
}

TEST(BetterListTest, EditingOperations) {
  BetterList<std::string> l;
  l.Add("a");
  l.Add("c");
  l.Insert(1, "b");
  l.Insert(99, "d");  // out of range: appended
  // A negative index appends just like one past the end, so the list is now a, b, c, d, e.
  l.Insert(-1, "e");
  EXPECT_EQ(l.Size(), 5);
  EXPECT_EQ(l.IndexOf("b"), 1);
  EXPECT_EQ(l.IndexOf("zz"), -1);
  EXPECT_TRUE(l.Contains("e"));
  EXPECT_TRUE(l.Remove("a"));
  EXPECT_FALSE(l.Remove("a"));
  EXPECT_EQ(l[0], "b");
  l.RemoveAt(-1);
  l.RemoveAt(4);  // == size: ignored
  l.RemoveAt(1);  // "c"
  // Only the index 1 took effect: from b, c, d, e it removed "c", leaving b, d, e for the pops,
  // which take from the end.
  EXPECT_EQ(l.Size(), 3);
  EXPECT_EQ(l.Pop(), "e");
  EXPECT_EQ(l.Pop(), "d");
  EXPECT_EQ(l.Pop(), "b");
  EXPECT_EQ(l.Pop(), "");  // empty: the default value
  BetterList<int> none;
  EXPECT_EQ(none.Pop(), 0);
  // Removing from an empty list is ignored and must not throw.
  none.RemoveAt(0);
}

TEST(BetterListTest, IndexerIsCheckedAgainstTheSize) {
  BetterList<int> l;
  EXPECT_THROW(l[0], std::out_of_range);
  l.Add(1);
  l.Add(2);
  l.Clear();  // keeps the buffer, but the slots are no longer items
  EXPECT_EQ(l.Capacity(), 32);
  EXPECT_THROW(l[0], std::out_of_range);
  l.Resize(2);
  EXPECT_EQ(l[1], 2);  // Resize reveals the kept slots
  l[1] = 5;
  EXPECT_EQ(l[1], 5);
  EXPECT_THROW(l[-1], std::out_of_range);
  EXPECT_THROW(l[2], std::out_of_range);
  EXPECT_THROW(l.Resize(-1), std::out_of_range);
}

TEST(BetterListTest, TrimToArrayAndRelease) {
  BetterList<int> empty;
  auto none = empty.ToArray();
  // An empty list without a buffer gives a null array and doesn't allocate one just to answer.
  EXPECT_EQ(none.data(), nullptr);
  EXPECT_FALSE(empty.HasBuffer());

  BetterList<int> l;
  l.Add(1);
  l.Add(2);
  l.Add(3);
  auto arr = l.ToArray();  // trimmed to exactly the items, and the live buffer
  ASSERT_EQ(arr.size(), 3u);
  EXPECT_EQ(l.Capacity(), 3);
  // The array shares the list's memory, so a write on one side shows on the other. The trimmed
  // list is full, so the next Add has to move the items to a new buffer, and the array no longer
  // follows the list.
  arr[0] = 9;
  EXPECT_EQ(l[0], 9);
  auto again = l.ToArray();  // full: the same buffer
  EXPECT_EQ(again.data(), arr.data());
  l.Clear();
  // Trimming a list with no items drops its buffer altogether instead of keeping one of size zero.
  l.Trim();
  EXPECT_FALSE(l.HasBuffer());
  l.Add(4);
  l.Release();
  EXPECT_FALSE(l.HasBuffer());
  EXPECT_EQ(l.Size(), 0);
}

TEST(BetterListTest, SortIsStableAndEnumerationSeesItemsAddedMeanwhile) {
  BetterList<std::pair<int, char>> l;
  for (auto p : {std::pair{3, 'a'}, {1, 'b'}, {3, 'c'}, {2, 'd'}, {1, 'e'}, {3, 'f'}}) l.Add(p);
  l.Sort([](const auto& x, const auto& y) { return x.first - y.first; });
  std::string order;
  for (auto& p : l) order += p.second;
  // The ones come first as b, e, then d, then the threes as a, c, f. Within each group the order
  // of adding is kept, which an unstable sort would not promise.
  EXPECT_EQ(order, "bedacf");

  BetterList<int> grow;
  grow.Add(1);
  int seen = 0;
  for (int v : grow) {
    ++seen;
    // The loop sees 1, adds 2, sees 2, adds 3, sees 3 and stops. A range-for evaluates its end
    // only once, so the iterator has to compare with the list's current size.
    if (v < 3) grow.Add(v + 1);
  }
  EXPECT_EQ(seen, 3);
  EXPECT_EQ(Items(grow), (std::vector<int>{1, 2, 3}));
}

TEST(PriorityQueueTest, PopsInPriorityOrder) {
  PriorityQueue<int> q(1);  // grows past its capacity
  for (int v : {3, 1, 4, 1, 5}) q.Push(v);
  EXPECT_EQ(q.Count(), 5);
  EXPECT_EQ(q.Top(), 5);
  std::vector<int> out;
  while (q.Count() > 0) out.push_back(q.Pop());
  EXPECT_EQ(out, (std::vector<int>{5, 4, 3, 1, 1}));

  // A positive result puts the first argument nearer the top, so b - a turns the queue into
  // smallest first.
  PriorityQueue<int> minFirst([](const int& a, const int& b) { return b - a; });
  // 37 and 100 have no common factor, so this yields each number from 0 to 99 exactly once in
  // scrambled order.
  for (int v = 0; v < 100; ++v) minFirst.Push((v * 37) % 100);
  for (int v = 0; v < 100; ++v) ASSERT_EQ(minFirst.Pop(), v);
}

TEST(PriorityQueueTest, AnEqualItemStaysBelowItsParent) {
  PriorityQueue<std::pair<int, char>> q([](const auto& a, const auto& b) { return a.first - b.first; });
  q.Push({1, 'a'});
  q.Push({1, 'b'});
  q.Push({2, 'c'});
  q.Push({2, 'd'});
  EXPECT_EQ(q.Top().second, 'c');  // 'd' is equal to 'c' and does not pass it
  // Storage order after the pushes is c, d, a, b: d rises past b, then meets its equal c and stops
  // at index 1.
  EXPECT_EQ(q[1].second, 'd');
}

TEST(PriorityQueueTest, EmptyAndIndexErrorsAreChecked) {
  PriorityQueue<int> q;
  try {
    q.Top();
    // Reached only if Top didn't throw. The try block is used instead of EXPECT_THROW because the
    // message is checked too.
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "The PriorityQueue is empty.");
  }
  EXPECT_THROW(q.Pop(), std::logic_error);
  q.Push(2);
  q.Push(7);
  EXPECT_EQ(q[0], 7);  // storage order: the top first
  EXPECT_THROW(q[2], std::out_of_range);
  auto snap = q.Snapshot();
  q.Clear();
  EXPECT_EQ(q.Count(), 0);
  // The snapshot is a copy, so clearing the queue leaves it with both items.
  EXPECT_EQ(snap.size(), 2u);
  EXPECT_THROW(PriorityQueue<int>(0), std::invalid_argument);
}

TEST(SerializableDictionaryTest, FlattensAndRebuildsThroughTheParallelLists) {
  Orlith::SortedSerializableDictionary<std::string, int> sorted;
  sorted["b"] = 2;
  sorted["a"] = 1;
  sorted.OnBeforeSerialize();
  // The lists come out in key order, not in the order of insertion.
  EXPECT_EQ(sorted._keys, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(sorted._values, (std::vector<int>{1, 2}));

  Orlith::IntIntSerializeDic d;
  d._keys = {1, 2, 3};
  d._values = {10, 20};  // the extra key is dropped
  d.OnAfterDeserialize();
  EXPECT_EQ(d.size(), 2u);
  EXPECT_EQ(d.at(2), 20);
  // A successful rebuild empties the lists, so the entries are not held twice.
  EXPECT_TRUE(d._keys.empty());
  EXPECT_TRUE(d._values.empty());

  Orlith::StringStringSerializeDic dup;
  dup["old"] = "kept until the rebuild";
  dup._keys = {"x", "y", "x", "z"};
  dup._values = {"1", "2", "3", "4"};
  try {
    dup.OnAfterDeserialize();
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("Key: x"), std::string::npos);
  }
  // "old" is gone as well, since the rebuild clears the dictionary before adding. It stops at the
  // second x, the third pair.
  EXPECT_EQ(dup.size(), 2u);  // x and y made it; z did not
  EXPECT_EQ(dup.count("z"), 0u);
  EXPECT_EQ(dup._keys.size(), 4u);  // the stored lists are not lost
}

TEST(SerializableDictionaryTest, RoundTripsAsAComponentField) {
  using Codec = Engine::FieldCodec<Velmora::SerializableDictionary<int, int>>;
  Velmora::SerializableDictionary<int, int> d;
  d[5] = 50;
  d[6] = 60;
  const nlohmann::json j = Codec::Write(d);
  EXPECT_EQ(j["_keys"].size(), 2u);
  Velmora::SerializableDictionary<int, int> back;
  Codec::Read(j, back, Engine::FieldContext{});
  EXPECT_EQ(back, d);
  Codec::Read(nlohmann::json::parse(R"({"_keys":[1,2],"_values":[3]})"), back, Engine::FieldContext{});
  // Reading replaces the contents: 5 and 6 from the first read are gone, and key 2 is dropped for
  // lack of a value.
  EXPECT_EQ(back.size(), 1u);
  EXPECT_EQ(back.at(1), 3);
}

}  // namespace
