/*
 * Checks that Lua scripts can run a cut-scene through the bindings of Game::TimelineHandle and
 * hear its events. The fixture builds a short timeline in C++ and hands the handle and an actor to
 * Lua as globals; the tests then mix script snippets with World::StepFrames, which moves time on.
 * Values cross both ways: C++ reads what the scripts left in Lua tables, and the handle's C++
 * callbacks call script functions. One test follows a whole cut-scene in order, the other covers
 * fading, callback types and error texts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "battle/timeline/TimelineHandle.h"
#include "battle/timeline/TimelineTracks.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/lua/LuaBindingTest.h"

namespace {

using namespace Engine;
using ::testing::HasSubstr;

class LuaTimelineTest : public Lua::Testing::LuaBindingTest {
 protected:
  void SetUp() override {
    LuaBindingTest::SetUp();
    auto* go = GameObject::Create("Story");
    director = go->AddComponent<PlayableDirector>();
    handle = go->AddComponent<Game::TimelineHandle>();
    handle->director = Ref<PlayableDirector>(director);
    asset = std::make_shared<TimelineAsset>();
    asset->AddTrack<AnimationTrack>("Hero");
    auto* events = asset->AddTrack<Game::CustomEventControlTrack>("Events");
    auto c = std::make_shared<Game::CustomEventControlClip>();
    c->templateBehaviour.eventKey = "shake";
    TimelineClip clip;
    // The event lies from 0.5 to 1.0 s, inside the 2 s timeline, so it is due before the finish.
    clip.start = 0.5;
    clip.duration = 0.5;
    clip.asset = c;
    events->clips.push_back(clip);
    asset->fixedDuration = 2.0;
    director->SetPlayableAsset(asset);
    // The track name ties the actor that arrives for "hero_model" to the animation track above. No
    // target is set, so the script's callback receives nil for it.
    Game::TimelineHandle::TrackInfo info;
    info.data.trackNames = {"Hero"};
    info.data.resourceKey = "hero_model";
    handle->trackInfo.push_back(info);
    hero = GameObject::Create("Hero");
    // lua_setglobal pops the value that Push left, so each pair leaves the Lua stack level.
    Lua::Stack<Game::TimelineHandle*>::Push(L(), handle);
    lua_setglobal(L(), "handle");
    Lua::Stack<Transform*>::Push(L(), hero->transform());
    lua_setglobal(L(), "hero");
  }
  PlayableDirector* director = nullptr;
  Game::TimelineHandle* handle = nullptr;
  GameObject* hero = nullptr;
  std::shared_ptr<TimelineAsset> asset;
};

// The order of the log is the main check. Playback starts from the handler of
// OnCheckResoureceEndEvent, so it waits for the script to supply the actor.
TEST_F(LuaTimelineTest, ScriptsSupplyActorsPlayAndHearTheEvents) {
  Run(R"(
    log = {}
    pending = nil
    handle.OnCheckResoureceEndEvent = handle.OnCheckResoureceEndEvent + function() log[#log + 1] = "ready"; handle:Play() end
    handle.OnFinishEvent = handle.OnFinishEvent + function() log[#log + 1] = "finish" end
    handle.OnPauseEvent = handle.OnPauseEvent + function() log[#log + 1] = "pause" end
    handle.OnCustomEvent = handle.OnCustomEvent + function(key) log[#log + 1] = "custom " .. key end
    handle:RefreshAllResources(function(key, wait, target)
      log[#log + 1] = "request " .. key .. " " .. tostring(target == nil)
      pending = wait
    end)
  )");
  // The request stays open for two frames and is then answered through the wait object the script
  // kept in pending.
  World::StepFrames(2, 0.1f);
  Run("pending.Resources = hero; pending.Prof = 2; seenProf = pending.Prof");
  EXPECT_EQ(Eval<int>("seenProf"), 2);
  // One second has to cover the end of loading and 0.5 s of playback, or "shake" would come after
  // the pause.
  World::StepFrames(10, 0.1f);
  Run("handle:Pause(); handle:Resume()");
  // Two more seconds outlast what is left of the timeline, so the finish is reached. Resume adds
  // nothing to the log.
  World::StepFrames(20, 0.1f);
  EXPECT_EQ(Eval<std::string>("table.concat(log, ', ')"),
            "request hero_model true, ready, custom shake, pause, finish");
  EXPECT_EQ(director->GetGenericBinding(asset->FindTrack("Hero")), hero);
  EXPECT_EQ(handle->trackInfo[0].Prof(), 2);
}

TEST_F(LuaTimelineTest, FadeCustomCallbackAndTheirErrors) {
  Run("handle:SetFadeTextureInfo({ r = 0, g = 0, b = 0, a = 0.5 })");
  EXPECT_TRUE(handle->mDraw);
  EXPECT_FLOAT_EQ(handle->mFadeColor.a, 0.5f);
  // Without the second argument drawing was switched on; an explicit false switches it off.
  Run("handle:SetFadeTextureInfo({ r = 1, g = 1, b = 1, a = 1 }, false)");
  EXPECT_FALSE(handle->mDraw);

  // An empty callback reads as nil in Lua, and assigning nil empties it again.
  EXPECT_TRUE(Eval<bool>("handle.actionCustom == nil"));
  Run("got = {}; handle.actionCustom = Game.TimelineSettingHandler(function(k) got[#got + 1] = k end)");
  handle->actionCustom.Invoke("a");
  EXPECT_EQ(Eval<std::string>("table.concat(got, ',')"), "a");
  EXPECT_FALSE(Eval<bool>("handle.actionCustom == nil"));
  Run("handle.actionCustom = nil");
  EXPECT_TRUE(handle->actionCustom.Empty());

  Run("local w = Game.TimelineHandle.WaitForFuncResource.New(); w.Prof = 3; prof = w.Prof; done = "
      "w.Resources == nil");
  EXPECT_EQ(Eval<int>("prof"), 3);
  EXPECT_TRUE(Eval<bool>("done"));
  EXPECT_EQ(Eval<std::string>("type(Game.TimelineHandler)"), "function");

  // The events take values of their own callback types, and no look-alike.
  Run(R"(
    heard = {}
    local finish = Game.TimelineHandler(function() heard[#heard + 1] = "finish" end)
    handle.OnFinishEvent = handle.OnFinishEvent + finish
    handle.OnCustomEvent = handle.OnCustomEvent + Game.TimelineSettingHandler(function(k) heard[#heard + 1] = k end)
  )");
  // Invoking the C++ callbacks shows that the two events add their handlers to actionFinish and
  // actionCustom.
  handle->actionFinish.Invoke();
  handle->actionCustom.Invoke("b");
  EXPECT_EQ(Eval<std::string>("table.concat(heard, ',')"), "finish,b");
  // System.Action wraps the same argumentless function but is refused: the callback type itself
  // must match.
  EXPECT_THAT(Error("handle.OnFinishEvent = handle.OnFinishEvent + System.Action(function() end)"),
              HasSubstr("Game.TimelineHandler expected"));

  // Unlike the actionCustom field, an event cannot be assigned as a whole, only added to.
  EXPECT_THAT(
      Error("handle.OnFinishEvent = function() end"),
      HasSubstr("The event 'Game.TimelineHandle.OnFinishEvent' can only appear on the left hand side"));
  EXPECT_THAT(Error("handle:SetFadeTextureInfo()"), HasSubstr("SetFadeTextureInfo"));
}

}  // namespace
