// Time events of effect instances reaching a Lua component through the real Lua host:
// the configured function is called method-style with the handle, the time and the
// key, a key with two reactions first reaches Lua and then stops the handle, and a
// direct play with notify passes every event.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "framework/pools/GameObjectPool.h"
#include "framework/schedule/Scheduler.h"
#include "framework/schedule/TimeEvent.h"
#include "shell/lua/LuaComponent.h"
#include "tests/shell/lua/LuaHostFixture.h"
#include "ui/effects/UIEffectTool.h"

namespace {

using Engine::GameObject;

// Plays effects through UIEffectTool and records in a Lua global what the scripted receiver hears.
// The script defines that receiver and the factory function that creates its table by name. The
// fixture answers the pool's load requests at once from inactive templates and points each tool at
// the receiver. Tests then step the world past the event times and compare the text returned by
// Heard.
constexpr const char* kScripts = R"(
heard = {}
local Receiver = {}
function Receiver:OnFx(handle, time, key)
  assert(self.name == "Receiver", "the table comes first")
  heard[#heard + 1] = key .. "@" .. handle.effId .. "/" .. string.format("%.1f", time)
end
function CreateLuaBehaviourByTypeName(name, comp)
  return setmetatable({name = name}, {__index = Receiver})
end
function Heard() return table.concat(heard, " ") end
)";

class LuaEffectEventsTest : public Velmora::Testing::LuaHostFixture {
 protected:
  // The script runs before the receiver is activated, because the factory function has to exist by
  // then. The receiver's object stays inactive until tableName is set, so the component does not
  // wake without a name.
  void SetUp() override {
    LuaHostFixture::SetUp();
    Run(kScripts);
    Velmora::Scheduler::Start();
    Game::GameObjectPool::Loader() = [this](const Velmora::AssetID& id,
                                            const Game::GameObjectPool::LoadDone& done) {
      // The count check keeps an unknown name from being inserted into the map by the subscript;
      // such a load ends with a null template.
      done(templates.count(id.AssetName()) ? templates[id.AssetName()] : nullptr, "");
    };
    GameObject::Create("Pool")->AddComponent<Game::GameObjectPool>();
    GameObject* receiverObject = GameObject::Create("ReceiverObject");
    receiverObject->SetActive(false);
    receiver = receiverObject->AddComponent<Game::LuaComponent>();
    receiver->tableName = "Receiver";
    receiverObject->SetActive(true);
  }
  void TearDown() override {
    // The installed loader captures this fixture and outlives it in a static slot, so the default
    // is put back first.
    Game::GameObjectPool::Loader() = Game::GameObjectPool::DefaultLoader();
    LuaHostFixture::TearDown();
  }
  // The template is inactive so that its own time events do not run; the key is the id as decimal
  // text, matching the asset name.
  void Template(int id, std::vector<Game::TimeEvent::TimeEventData> events) {
    GameObject* go = GameObject::Create("fx" + std::to_string(id));
    go->SetActive(false);
    go->AddComponent<Game::TimeEvent>()->timeEventDatas = std::move(events);
    templates[std::to_string(id)] = go;
  }
  // Configuration and receiver are set while the object is inactive, since the tool reads its
  // entries as it wakes.
  Game::UIEffectTool* Tool(std::vector<Game::UIEffectTool::EffectData> cfg) {
    GameObject* go = GameObject::Create("Tool");
    go->SetActive(false);
    auto* tool = go->AddComponent<Game::UIEffectTool>();
    tool->effectCfg = std::move(cfg);
    tool->eventLuaBeh = receiver;
    tool->eventLuaFuncName = "OnFx";
    go->SetActive(true);
    return tool;
  }

  std::map<std::string, GameObject*> templates;
  Game::LuaComponent* receiver = nullptr;
};

TEST_F(LuaEffectEventsTest, EventsReachTheReceiverAndAStopAfterwardsEndsTheHandle) {
  Template(6, {{"hit", 0.1f, false}, {"end", 0.3f, false}});
  Game::UIEffectTool::EffectData entry;
  entry.effId = 6;
  entry.mode = 1;
  // Reaction 1 passes the event to Lua and 0 stops the handle. Both are listed for "end", in that
  // order, so Lua still gets a live handle.
  entry.events = {{"hit", 1}, {"end", 1}, {"end", 0}};
  Game::UIEffectTool* tool = Tool({entry});
  Engine::World::Step(0.02f);  // the pool hands over the loaded template
  GameObject* parent = GameObject::Create("Parent");
  Game::UIEffectTool::Handle* h = tool->Play(6, parent);
  ASSERT_TRUE(h && h->obj());
  // Five steps of 0.1 s reach 0.5 s, past the last event at 0.3 s.
  for (int i = 0; i < 5; ++i) Engine::World::Step(0.1f);
  // The receiver's assert comes before the append, so a call without the table as first argument
  // would leave its entry out of this text.
  EXPECT_EQ(Eval<std::string>("Heard()"), "hit@6/0.1 end@6/0.3");
  EXPECT_EQ(h->obj(), nullptr);  // the stop reaction ran after Lua heard "end"
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Exception), 0u);
}

// Both plays use effect 8 and the same event, so if the play without notify also reached Lua, the
// text would hold "spark@8/0.1" twice.
TEST_F(LuaEffectEventsTest, ADirectPlayPassesEveryEventOnlyWithNotify) {
  Template(8, {{"spark", 0.1f, false}});
  Game::UIEffectTool* tool = Tool({});
  GameObject* parent = GameObject::Create("Parent");
  tool->PlayByEffectId(8, parent, true);
  tool->PlayByEffectId(8, parent, false);
  for (int i = 0; i < 4; ++i) Engine::World::Step(0.1f);
  EXPECT_EQ(Eval<std::string>("Heard()"), "spark@8/0.1");
}

}  // namespace
