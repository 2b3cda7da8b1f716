// The engine's own events as the scripts reach them: an animator state's named events,
// the application's notices, a finished asynchronous operation and the cut-scene
// director's playback events, each with the callback type it takes.
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/anim/AnimatorEvents.h"
#include "binding/callbacks/CallbackTypes.h"
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/timeline/PlayableDirector.h"
#include "tests/support/lua/LuaBindingTest.h"

namespace {

using ::testing::HasSubstr;

class EngineEventsWrapsTest : public Lua::Testing::LuaBindingTest {
 protected:
};

// Each type's constructor, by its module name and (for the application's types) through
// its class table: a callback of exactly that type, whose call reaches the function.
TEST_F(EngineEventsWrapsTest, ConstructorsMakeValuesOfTheirOwnType) {
  struct Case {
    const char* constructor;
    const char* typeName;
  };
  for (const Case& c : {
           Case{"System.Action_string_Engine_AnimatorStateInfo",
                "System.Action_string_Engine_AnimatorStateInfo"},
           Case{"Engine.Application.AdvertisingIdHandler", "Engine.Application.AdvertisingIdHandler"},
           Case{"Engine.Application.LowMemoryHandler", "Engine.Application.LowMemoryHandler"},
           Case{"Engine.Application.LogMessageHandler", "Engine.Application.LogMessageHandler"},
           Case{"System.Action_Engine_AsyncOperation", "System.Action_Engine_AsyncOperation"},
           Case{"System.Action_Engine_PlayableDirector", "System.Action_Engine_PlayableDirector"},
       }) {
    SCOPED_TRACE(c.constructor);
    const std::string make = std::string(c.constructor) + "(function() end)";
    EXPECT_EQ(Eval<std::string>("tostring(" + make + "):match('^[%w%._]+')"), c.typeName);
  }
  // The class table's constructors are the module's.
  Run(R"(
    local A = Engine.Application
    calls = {}
    ad = A.AdvertisingIdHandler(function(self, id, on, err) calls[#calls + 1] = self.tag .. id end, { tag = 't:' })
    low = A.LowMemoryHandler(function() calls[#calls + 1] = 'low' end)
  )");
  GlobalAs<Engine::Application::AdvertisingIdHandler>("ad")("id", true, "");
  GlobalAs<Engine::Application::LowMemoryHandler>("low")();
  EXPECT_EQ(Eval<std::string>("table.concat(calls, ',')"), "t:id,low");
  // A look-alike of the same signature is no value of the other type.
  EXPECT_FALSE(
      Eval<bool>("pcall(Engine.Application.RequestAdvertisingIdentifierAsync, System.Action(print))"));
}

TEST_F(EngineEventsWrapsTest, AnimatorStateEventsReachListenersUntilUnlistened) {
  auto* animator = Engine::GameObject::Create("Actor")->AddComponent<Engine::Animator>();
  Global("animator", animator);
  Run(R"(
    heard = {}
    function onHit(param, info)
      heard[#heard + 1] = string.format('%s:%.2f:%s:%s', param, info.normalizedTime, tostring(info.loop),
                                        tostring(info:IsName('Attack')))
    end
    typed = System.Action_string_Engine_AnimatorStateInfo(function(param) heard[#heard + 1] = 'typed:' .. param end)
    animator:ListenEvent('hit', onHit)
    animator:ListenEvent('hit', typed)
    animator:WaitEvent('hit', function(param) heard[#heard + 1] = 'once:' .. param end)
  )");
  Engine::AnimatorStateInfo info;
  info.shortNameHash = Engine::Animator::StringToHash("Attack");
  info.normalizedTime = 0.5f;
  info.loop = true;
  auto* dispatcher = Velmora::AnimatorExtensions::Dispatcher(animator);
  dispatcher->DispatchEvent("hit", "a", info);
  // The same function (and a callback made from it) unlistens what it listened.
  Run("animator:UnlistenEvent('hit', onHit); animator:UnlistenEvent('hit', typed)");
  dispatcher->DispatchEvent("hit", "b", info);
  EXPECT_EQ(Eval<std::string>("table.concat(heard, ',')"), "a:0.50:true:true,typed:a,once:a");
  EXPECT_FALSE(dispatcher->HasEvent("hit"));

  // The info a script keeps is its own copy.
  Run("animator:ListenEvent('hit', function(_, i) kept = i end)");
  dispatcher->DispatchEvent("hit", "c", info);
  info.normalizedTime = 2;
  EXPECT_FLOAT_EQ(Eval<float>("kept.normalizedTime"), 0.5f);
  EXPECT_THAT(Error("kept.loop = false"), HasSubstr("loop"));
  EXPECT_THAT(Error("animator:ListenEvent('hit', 5)"),
              HasSubstr("System.Action_string_Engine_AnimatorStateInfo expected, got number"));
  EXPECT_THAT(Error("animator:ListenEvent('hit')"), HasSubstr("no overload for method takes '2' arguments"));
  EXPECT_THAT(Error("animator:ListenEvent('hit', System.Action(print))"), HasSubstr("expected"));
}

TEST_F(EngineEventsWrapsTest, ApplicationNoticesReachScripts) {
  Engine::Application::SetAdvertisingIdentifier("ad-7", true, "");
  Run(R"(
    local A = Engine.Application
    seen = {}
    asked = A.RequestAdvertisingIdentifierAsync(function(id, tracking, err)
      seen[#seen + 1] = 'ad ' .. id .. ' ' .. tostring(tracking) .. ' [' .. err .. ']'
    end)
    function onLow() seen[#seen + 1] = 'low' end
    A.lowMemory = A.lowMemory + onLow
    A.lowMemory = A.lowMemory + A.LowMemoryHandler(function() seen[#seen + 1] = 'typed low' end)
    function onLog(condition, trace, kind)
      if not condition:find('disk') and not condition:find('heard') then return end  -- the engine's own lines
      seen[#seen + 1] = 'log ' .. condition .. ' [' .. trace .. '] ' .. tostring(kind == Engine.LogType.Warning)
    end
    A.logMessageReceived = A.logMessageReceived + onLog
  )");
  EXPECT_TRUE(Eval<bool>("asked"));
  EXPECT_EQ(Eval<int>("#seen"), 0);  // the answer comes with the next frame
  Engine::World::Step(0.02f);
  Engine::Application::NotifyLowMemory();
  Engine::Debug::LogWarning("disk nearly full");
  Run(R"(
    local A = Engine.Application
    A.lowMemory = A.lowMemory - onLow
    A.logMessageReceived = A.logMessageReceived - onLog
  )");
  Engine::Application::NotifyLowMemory();
  Engine::Debug::LogWarning("not heard");
  EXPECT_EQ(Eval<std::string>("table.concat(seen, ',')"),
            "ad ad-7 true [],low,typed low,log disk nearly full [] true,typed low");
  EXPECT_THAT(Error("Engine.Application.lowMemory = function() end"), HasSubstr("lowMemory"));
}

TEST_F(EngineEventsWrapsTest, AsyncOperationCompletesAndStaysReadableAfterTheLoad) {
  Engine::SceneManager::RegisterSceneSource("Arena", [](Engine::Scene&, std::string&) { return true; });
  std::shared_ptr<Engine::AsyncOperation> op =
      Engine::SceneManager::LoadSceneAsync("Arena", Engine::LoadSceneMode::Additive);
  ASSERT_NE(op, nullptr);
  Global("op", op);
  Run(R"(
    done = {}
    op.completed = op.completed + function(o) done[#done + 1] = o.isDone and o.progress == 1; kept = o end
    op.completed = op.completed + System.Action_Engine_AsyncOperation(function() done[#done + 1] = 'typed' end)
  )");
  EXPECT_FALSE(Eval<bool>("op.isDone"));
  Engine::World::StepFrames(3, 0.02f);
  EXPECT_EQ(Eval<std::string>("tostring(done[1]) .. ',' .. tostring(done[2])"), "true,typed");
  // The script's handles hold the operation after the world and the caller let go.
  Run("op = nil");
  op.reset();
  State().FullGC();
  EXPECT_TRUE(Eval<bool>("kept.isDone"));
}

TEST_F(EngineEventsWrapsTest, DirectorEventsPassTheDirector) {
  auto* director = Engine::GameObject::Create("Cutscene")->AddComponent<Engine::PlayableDirector>();
  auto asset = std::make_shared<Engine::TimelineAsset>();
  asset->fixedDuration = 2.0;
  director->SetPlayableAsset(asset);
  Global("director", director);
  Run(R"(
    events = {}
    local function note(name) return function(d) events[#events + 1] = name .. tostring(d == director) end end
    director.played = director.played + note('played:')
    director.paused = director.paused + System.Action_Engine_PlayableDirector(note('paused:'))
    director.stopped = director.stopped + note('stopped:')
    director:Play(); director:Pause(); director:Resume()
  )");
  director->Stop();
  EXPECT_EQ(Eval<std::string>("table.concat(events, ',')"),
            "played:true,paused:true,played:true,stopped:true");
  EXPECT_DOUBLE_EQ(Eval<double>("director.duration"), 2.0);
}

}  // namespace
