// The UI effect tool against the object pool with templates the test answers when it
// chooses: refused plays, preloading and autoplay, waiting handles placed in order,
// stops before and after the load, failed loads, time-event reactions, and disabling.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/pools/GameObjectPool.h"
#include "framework/schedule/Scheduler.h"
#include "framework/schedule/TimeEvent.h"
#include "ui/effects/UIEffectTool.h"

namespace Game {
namespace {

using Engine::GameObject;
using Handle = UIEffectTool::Handle;
using State = UIEffectTool::PlayState;

// Templates by effect id, loaded when the test answers.
struct FakeEffects {
  std::map<std::string, GameObject*> templates;
  std::vector<std::pair<Velmora::AssetID, GameObjectPool::LoadDone>> pending;
  void Install() {
    GameObjectPool::Loader() = [this](const Velmora::AssetID& id, GameObjectPool::LoadDone done) {
      pending.emplace_back(id, std::move(done));
    };
  }
  // An effect template; with `endAt` it reports "end" that many seconds after enabling.
  GameObject* Add(int effId, float endAt = -1) {
    auto* go = GameObject::Create("fx" + std::to_string(effId));
    go->SetActive(false);
    if (endAt >= 0) go->AddComponent<TimeEvent>()->timeEventDatas = {{"end", endAt, false}};
    templates[std::to_string(effId)] = go;
    return go;
  }
  void AnswerAll() {
    auto batch = std::move(pending);
    pending.clear();
    for (auto& [id, done] : batch) {
      auto it = templates.find(id.AssetName());
      if (it != templates.end())
        done(it->second, "");
      else
        done(nullptr, "not found");
    }
  }
};

class UIEffectToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    Velmora::Scheduler::Start();
    effects.Install();
    GameObject* poolObject = GameObject::Create("GameObjectPool");
    pool = poolObject->AddComponent<GameObjectPool>();
    parent = GameObject::Create("Parent");
  }
  void TearDown() override {
    GameObjectPool::Loader() = GameObjectPool::DefaultLoader();
    Engine::World::Reset();
  }
  // A tool configured with `cfg`, woken (and so preloading) as the object activates.
  UIEffectTool* Tool(std::vector<UIEffectTool::EffectData> cfg) {
    GameObject* go = GameObject::Create("Tool");
    go->SetActive(false);
    auto* tool = go->AddComponent<UIEffectTool>();
    tool->effectCfg = std::move(cfg);
    go->SetActive(true);
    return tool;
  }
  // Ends every pending load; the pool hands the results over in its next frame.
  void Answer() {
    effects.AnswerAll();
    Engine::World::Step(0.02f);
  }
  static UIEffectTool::EffectData Entry(int id, int mode, GameObject* par = nullptr,
                                        std::vector<UIEffectTool::Event> events = {}) {
    UIEffectTool::EffectData d;
    d.effId = id;
    d.mode = mode;
    d.parent = par;
    d.events = std::move(events);
    return d;
  }

  FakeEffects effects;
  GameObjectPool* pool = nullptr;
  GameObject* parent = nullptr;
};

TEST_F(UIEffectToolTest, PlayIsRefusedOnAnInactiveToolAndForUnknownKeys) {
  effects.Add(7);
  UIEffectTool* tool = Tool({Entry(7, 0)});
  EXPECT_EQ(tool->Play(8, parent), nullptr);  // not configured
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error), 0u);
  tool->SetEnabled(false);
  EXPECT_EQ(tool->Play(7, parent), nullptr);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "UIEffectTool PlayError,Tool Unactive!key=7"), 1u);
  EXPECT_EQ(Engine::Console::Lines().back().contextId, tool->GetInstanceID());
  EXPECT_TRUE(effects.pending.empty());  // nothing was loaded for it
  EXPECT_EQ(tool->PlayByEffectId(7, nullptr), nullptr);
}

TEST_F(UIEffectToolTest, PreloadModesLoadAtOnceAndModeTwoPlaysByItself) {
  effects.Add(1);
  effects.Add(2);
  effects.Add(3);
  GameObject* holder = GameObject::Create("Holder");
  Tool({Entry(1, 0), Entry(2, 1), Entry(3, 2, holder)});
  ASSERT_EQ(effects.pending.size(), 2u);
  EXPECT_EQ(effects.pending[0].first.AssetName(), "2");
  EXPECT_EQ(effects.pending[1].first.AssetName(), "3");
  EXPECT_EQ(effects.pending[1].first.BundleName(), "effect/3.prefab");
  Answer();
  ASSERT_EQ(holder->transform()->ChildCount(), 1);
  GameObject* shown = holder->transform()->Children()[0]->gameObject();
  EXPECT_TRUE(shown->ActiveSelf());
}

TEST_F(UIEffectToolTest, HandlesPlayedBeforeTheLoadArePlacedInOrder) {
  effects.Add(5);
  UIEffectTool* tool = Tool({Entry(5, 0)});
  GameObject* other = GameObject::Create("Other");
  Handle* first = tool->Play(5, parent);
  Handle* second = tool->Play(5, other);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->state(), State::WaitLoad);
  EXPECT_EQ(second->state(), State::WaitLoad);
  EXPECT_EQ(first->playedTime(), 0.0f);
  EXPECT_EQ(effects.pending.size(), 1u);  // one load for both
  Answer();
  EXPECT_EQ(first->state(), State::Playing);
  EXPECT_EQ(second->state(), State::Playing);
  ASSERT_TRUE(first->obj() && second->obj());
  EXPECT_EQ(first->obj()->transform()->Parent(), parent->transform());
  EXPECT_EQ(second->obj()->transform()->Parent(), other->transform());
  EXPECT_LT(first->obj()->GetInstanceID(), second->obj()->GetInstanceID());  // made first
  Engine::World::StepFrames(5, 0.1f);
  EXPECT_NEAR(first->playedTime(), 0.5f, 1e-4f);

  // Loaded now: a later play is placed at once; a stop hands its instance back.
  Handle* third = tool->Play(5, parent);
  EXPECT_EQ(third->state(), State::Playing);
  GameObject* instance = third->obj();
  tool->Stop(third);
  EXPECT_EQ(third->obj(), nullptr);
  EXPECT_FALSE(instance->ActiveSelf());
}

TEST_F(UIEffectToolTest, ADirectPlayStoppedBeforeItsLoadGivesTheInstanceBack) {
  effects.Add(9, 0.5f);
  UIEffectTool* tool = Tool({});
  Handle* stopped = tool->PlayByEffectId(9, parent);
  Handle* kept = tool->PlayByEffectId(9, parent, true);
  ASSERT_TRUE(stopped && kept);
  tool->Stop(stopped);
  Answer();
  EXPECT_EQ(stopped->obj(), nullptr);
  ASSERT_TRUE(kept->obj());
  EXPECT_EQ(parent->transform()->ChildCount(), 1);  // only the kept one shows
  EXPECT_EQ(kept->state(), State::WaitLoad);        // direct handles never leave it
  EXPECT_EQ(kept->playedTime(), 0.0f);
  EXPECT_TRUE(kept->obj()->GetComponent<TimeEvent>()->HasListener());
  EXPECT_EQ(tool->handleDic.size(), 1u);
}

TEST_F(UIEffectToolTest, AFailedLoadStopsEveryWaitingHandle) {
  UIEffectTool* tool = Tool({Entry(4, 0)});  // no template 4: the load fails
  Handle* a = tool->Play(4, parent);
  Handle* b = tool->Play(4, parent);
  Answer();
  EXPECT_EQ(a->obj(), nullptr);
  EXPECT_EQ(b->obj(), nullptr);
  EXPECT_TRUE(tool->dataDic.at(4)->playing->empty());
  EXPECT_EQ(tool->dataDic.at(4)->loadState, 2);
  EXPECT_EQ(tool->Play(4, parent)->obj(), nullptr);  // still nothing, and not kept waiting
  EXPECT_TRUE(tool->dataDic.at(4)->playing->empty());
}

TEST_F(UIEffectToolTest, AStopEventEndsTheHandleAndTheReturnedInstanceForgetsIt) {
  // A later event keeps the instance's own listener armed after "end" stops the handle.
  effects.Add(6, 0.2f)->GetComponent<TimeEvent>()->timeEventDatas.push_back({"linger", 5, false});
  UIEffectTool* tool = Tool({Entry(6, 1, nullptr, {{"end", 0}})});
  Answer();
  Handle* h = tool->Play(6, parent);
  GameObject* instance = h->obj();
  ASSERT_TRUE(instance);
  Engine::World::StepFrames(3, 0.1f);
  EXPECT_EQ(h->obj(), nullptr);
  EXPECT_TRUE(tool->dataDic.at(6)->playing->empty());
  EXPECT_FALSE(instance->GetComponent<TimeEvent>()->HasListener());
}

TEST_F(UIEffectToolTest, DisablingStopsOnlyEntriesWithAStopEvent) {
  effects.Add(1);
  effects.Add(2);
  UIEffectTool* tool = Tool({Entry(1, 1, nullptr, {{"end", 0}}), Entry(2, 1, nullptr, {{"end", 1}})});
  Answer();
  Handle* stops = tool->Play(1, parent);
  Handle* stays = tool->Play(2, parent);
  tool->SetEnabled(false);
  EXPECT_EQ(stops->obj(), nullptr);
  EXPECT_NE(stays->obj(), nullptr);
}

TEST_F(UIEffectToolTest, DestroyingTheToolReturnsEveryInstanceAndSilencesLateCallbacks) {
  effects.Add(3, 0.1f);
  UIEffectTool* tool = Tool({Entry(3, 0)});
  Handle* played = tool->Play(3, parent);
  tool->PlayByEffectId(3, parent, true);
  Engine::Object::DestroyImmediate(tool->gameObject());
  Answer();  // the pool calls back after the tool is gone
  EXPECT_EQ(parent->transform()->ChildCount(), 0);
  (void)played;
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Exception), 0u);
}

}  // namespace
}  // namespace Game
