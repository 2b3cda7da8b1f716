#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Action.h"

namespace {

struct Sub {
  std::vector<std::string>* log;
  std::string name;
  void A() { log->push_back(name + ".A"); }
  void B() { log->push_back(name + ".B"); }
};

TEST(ActionTest, RemovalMatchesTheObjectAndMemberPair) {
  std::vector<std::string> log;
  Sub x{&log, "x"}, y{&log, "y"};
  Engine::Action<> act;
  act.Add(&x, &Sub::A);
  act.Add(&x, &Sub::B);
  act.Add(&y, &Sub::A);
  act.Remove(&x, &Sub::A);  // neither x.B nor y.A
  act.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"x.B", "y.A"}));
  EXPECT_FALSE(act.Contains(&x, &Sub::A));
  EXPECT_TRUE(act.Contains(&y, &Sub::A));

  // A pair added twice is removed one at a time, the last one first.
  log.clear();
  act.Add(&x, &Sub::A);
  act.Add(&x, &Sub::A);
  act.Remove(&x, &Sub::A);
  act.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"x.B", "y.A", "x.A"}));

  int calls = 0;
  auto token = act.Add([&] { ++calls; });
  act.Remove(token + 100);  // an unknown token removes nothing
  act.Invoke();
  act.Remove(token);
  act.Invoke();
  EXPECT_EQ(calls, 1);
}

TEST(ActionTest, CallUsesTheListAsItStoodWhenTheCallBegan) {
  std::vector<std::string> log;
  Engine::Action<int> act;
  Engine::Action<int>::Token second = 0;
  act.Add([&](int v) {
    log.push_back("first" + std::to_string(v));
    act.Add([&](int w) { log.push_back("added" + std::to_string(w)); });
    act.Remove(second);  // not reached yet: still called this time
  });
  second = act.Add([&](int v) { log.push_back("second" + std::to_string(v)); });
  act.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"first1", "second1"}));
  log.clear();
  act.Invoke(2);
  EXPECT_EQ(log.front(), "first2");
  EXPECT_EQ(std::count(log.begin(), log.end(), "second2"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "added2"), 1);
}

TEST(ActionTest, ClearDuringACallAndAThrowingSubscriberLeaveTheListConsistent) {
  Engine::Action<> act;
  int a = 0, b = 0;
  act.Add([&] {
    ++a;
    act.Clear();
  });
  act.Add([&] { ++b; });
  act.Invoke();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);  // removed during the call, not yet reached
  EXPECT_TRUE(act.Empty());

  bool throwNow = true;
  act.Add([&] {
    if (throwNow) throw std::runtime_error("x");
  });
  act.Add([&] { ++b; });
  EXPECT_THROW(act.Invoke(), std::runtime_error);
  EXPECT_EQ(b, 1);  // the rest of that call is skipped
  throwNow = false;
  act.Invoke();
  EXPECT_EQ(b, 2);
  EXPECT_EQ(act.Count(), 2u);
}

TEST(ActionTest, NestedCallSkipsWhatWasRemovedBeforeItBegan) {
  Engine::Action<> act;
  std::vector<std::string> log;
  Engine::Action<>::Token victim = 0;
  bool nested = false;
  act.Add([&] {
    log.push_back(nested ? "first(inner)" : "first");
    if (nested) return;
    nested = true;
    act.Remove(victim);
    act.Invoke();  // the inner call starts after the removal: victim is not in its list
  });
  victim = act.Add([&] { log.push_back("victim"); });
  act.Invoke();
  // The outer call began before the removal, so it still reaches the victim.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "first(inner)", "victim"}));
}

struct SelfRemover {
  Engine::Action<>* act;
  int calls = 0;
  void Tick() {
    ++calls;
    act->Remove(this, &SelfRemover::Tick);
  }
};

TEST(ActionTest, SubscribersRemovingThemselvesDuringTheCall) {
  Engine::Action<> act;
  std::vector<SelfRemover> subs(50, SelfRemover{&act});
  int tail = 0;
  for (auto& s : subs) act.Add(&s, &SelfRemover::Tick);
  act.Add([&] { ++tail; });
  act.Invoke();
  act.Invoke();
  for (const auto& s : subs) EXPECT_EQ(s.calls, 1);
  EXPECT_EQ(tail, 2);
  EXPECT_EQ(act.Count(), 1u);
}

}  // namespace
