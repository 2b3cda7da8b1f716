// The callback types of procedural audio clips, the video player, the navigation mesh and
// the virtual cameras, from Lua: each made through its module and through its class
// table, handed to the engine member, and raised by the engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "binding/callbacks/CallbackTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/lua/LuaBindingTest.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class EngineMediaCallbacksTest : public Lua::Testing::LuaBindingTest {
 public:
  template <class Fn>
  bool IsValueOf(const char* expression) {
    Run(std::string("probe = ") + expression);
    lua_getglobal(L(), "probe");
    const bool is = Lua::Stack<Fn>::Box(L(), -1) != nullptr;
    lua_pop(L(), 1);
    return is;
  }
};

// Every constructor lives in its module and in its class table, and makes a value of
// exactly its own type (the four video-player types share a class and, two of them, a
// parameter list: none passes for another).
TEST_F(EngineMediaCallbacksTest, ConstructorsMakeValuesOfTheirOwnType) {
  struct Case {
    const char* name;
    bool (EngineMediaCallbacksTest::*is)(const char*);
  };
  using Engine::AudioClip;
  using Engine::VideoPlayer;
  const Case cases[] = {
      {"Engine.AudioClip.SampleReader", &EngineMediaCallbacksTest::IsValueOf<AudioClip::SampleReader>},
      {"Engine.AudioClip.PositionHandler", &EngineMediaCallbacksTest::IsValueOf<AudioClip::PositionHandler>},
      {"Engine.VirtualCamera.CreatePipelineOverride",
       &EngineMediaCallbacksTest::IsValueOf<Engine::VirtualCamera::CreatePipelineOverride>},
      {"Engine.VirtualCamera.DestroyPipelineOverride",
       &EngineMediaCallbacksTest::IsValueOf<Engine::VirtualCamera::DestroyPipelineOverride>},
      {"Engine.FreeLookCamera.CreateRigOverride",
       &EngineMediaCallbacksTest::IsValueOf<Engine::FreeLookCamera::CreateRigOverride>},
      {"Engine.FreeLookCamera.DestroyRigOverride",
       &EngineMediaCallbacksTest::IsValueOf<Engine::FreeLookCamera::DestroyRigOverride>},
      {"Engine.NavMesh.PreUpdateHook", &EngineMediaCallbacksTest::IsValueOf<Engine::NavMesh::PreUpdateHook>},
      {"Engine.VideoPlayer.StateHandler", &EngineMediaCallbacksTest::IsValueOf<VideoPlayer::StateHandler>},
      {"Engine.VideoPlayer.ErrorHandler", &EngineMediaCallbacksTest::IsValueOf<VideoPlayer::ErrorHandler>},
      {"Engine.VideoPlayer.ClockHandler", &EngineMediaCallbacksTest::IsValueOf<VideoPlayer::ClockHandler>},
      {"Engine.VideoPlayer.FrameHandler", &EngineMediaCallbacksTest::IsValueOf<VideoPlayer::FrameHandler>},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string made = std::string(c.name) + "(function() end)";
    EXPECT_TRUE((this->*c.is)(made.c_str()));
    EXPECT_EQ(Eval<std::string>(std::string("type(") + c.name + ")"), "function");
    // Another type's value is not this one.
    EXPECT_FALSE((this->*c.is)("System.Action(function() end)"));
  }
  EXPECT_FALSE(IsValueOf<VideoPlayer::StateHandler>("Engine.VideoPlayer.ErrorHandler(function() end)"));
  EXPECT_FALSE(IsValueOf<VideoPlayer::ErrorHandler>("Engine.VideoPlayer.StateHandler(function() end)"));
  EXPECT_FALSE(IsValueOf<Engine::FreeLookCamera::DestroyRigOverride>(
      "Engine.VirtualCamera.DestroyPipelineOverride(function() end)"));
  EXPECT_THAT(Error("Engine.NavMesh.PreUpdateHook(3)"), HasSubstr("function expected, got number"));
}

// A reader fills the table it is handed and the values land in the clip, block by block;
// a self table comes first.
TEST_F(EngineMediaCallbacksTest, SampleReaderFillsTheClip) {
  Run(R"(
    reads, positions = {}, {}
    local gen = { step = 0.25 }
    function gen.fill(self, data)
      reads[#reads + 1] = #data
      for i = 1, #data do data[i] = (i - 1) * self.step end
      data[2] = 'not a sample'   -- left as it was (0)
    end
    clip = Engine.AudioClip.Create('tone', 6, 1, 8000, false, Engine.AudioClip.SampleReader(gen.fill, gen),
                                   Engine.AudioClip.PositionHandler(function(p) positions[#positions + 1] = p end))
    got = clip:GetData({0, 0, 0, 0, 0, 0}, 0)
  )");
  EXPECT_EQ(Eval<std::string>("table.concat(got, ',')"), "0,0,0.5,0.75,1,1");  // clamped to 1
  EXPECT_EQ(Eval<std::string>("table.concat(reads, ',')"), "6");
  EXPECT_EQ(Eval<std::string>("table.concat(positions, ',')"), "0");
  lua_getglobal(L(), "clip");
  Engine::AudioClip* clip = Lua::Stack<Engine::AudioClip*>::Check(L(), -1);
  lua_pop(L(), 1);
  ASSERT_NE(clip, nullptr);
  EXPECT_THAT(clip->Data(), ElementsAre(0.0f, 0.0f, 0.5f, 0.75f, 1.0f, 1.0f));
}

// A streamed clip asks its reader on each read; a read that does not continue the last
// one tells the position handler first. Plain functions work where the types are known.
TEST_F(EngineMediaCallbacksTest, StreamedClipReadsThroughTheReader) {
  Run(R"(
    log = {}
    local next = 0
    clip = Engine.AudioClip.Create('stream', 10, 2, 1000, true,
      function(data)
        log[#log + 1] = 'read' .. #data
        for i = 1, #data do data[i] = next / 100; next = next + 1 end
      end,
      Engine.AudioClip.PositionHandler(function(p) log[#log + 1] = 'at' .. p; next = p * 2 end))
    local function fmt(t)
      local s = {}
      for i, v in ipairs(t) do s[i] = string.format('%.2f', v) end
      return table.concat(s, ',')
    end
    got = fmt(clip:GetData({0, 0, 0, 0}, 0)) .. '|' .. fmt(clip:GetData({0, 0}, 2)) .. '|' ..
          fmt(clip:GetData({0, 0}, 7))
    ok = clip:SetData({1}, 0)
  )");
  EXPECT_EQ(Eval<std::string>("table.concat(log, ' ')"), "read4 read2 at7 read2");
  EXPECT_EQ(Eval<std::string>("got"), "0.00,0.01,0.02,0.03|0.04,0.05|0.14,0.15");
  EXPECT_FALSE(Eval<bool>("ok"));
}

TEST_F(EngineMediaCallbacksTest, ReaderErrorsReachTheScript) {
  EXPECT_THAT(Error("Engine.AudioClip.Create('bad', 4, 1, 1000, false, "
                    "Engine.AudioClip.SampleReader(function() error('no samples') end))"),
              HasSubstr("no samples"));
  EXPECT_TRUE(Eval<bool>("Engine.AudioClip.Create('none', 0, 1, 1000, false) == nil"));
}

// The pipeline overrides are static members set from Lua; the virtual camera hands them
// itself, the pipeline's name and the stages to copy, and uses the transform returned.
TEST_F(EngineMediaCallbacksTest, PipelineOverridesMakeAndDestroyThePipeline) {
  Engine::GameObject* camObject = Engine::GameObject::Create("vcam");
  auto* vcam = camObject->AddComponent<Engine::VirtualCamera>();
  auto* noise = camObject->AddComponent<Engine::CameraNoise>();
  noise->SetAmplitudeGain(2.5f);
  Engine::GameObject* made = Engine::GameObject::Create("made");
  Global("vcam", vcam);
  Global("noise", noise);
  Global("made", made);
  Run(R"(
    log = {}
    Engine.VirtualCamera.createPipelineOverride = Engine.VirtualCamera.CreatePipelineOverride(
      function(cam, name, stages)
        log[#log + 1] = string.format('create %s %s %d %g', tostring(cam == vcam), name, #stages,
                                      Engine.CameraNoise.Cast(stages[1]).amplitudeGain)
        return made.transform
      end)
    Engine.VirtualCamera.destroyPipelineOverride = Engine.VirtualCamera.DestroyPipelineOverride(
      function(go) log[#log + 1] = 'destroy ' .. go.name end)
    pipe = vcam:CreatePipeline({ noise })
    samePipe = vcam.pipeline == made.transform
    vcam:DestroyPipeline()
    gone = vcam.pipeline == nil
  )");
  EXPECT_EQ(Eval<std::string>("table.concat(log, '; ')"), "create true cm 1 2.5; destroy made");
  EXPECT_TRUE(Eval<bool>("samePipe"));
  EXPECT_TRUE(Eval<bool>("gone"));
  // Nil removes an override: the default pipeline is a child object with copied stages.
  Run("Engine.VirtualCamera.createPipelineOverride = nil; vcam:CreatePipeline({ noise })");
  ASSERT_NE(vcam->Pipeline(), nullptr);
  EXPECT_EQ(vcam->Pipeline()->Parent(), camObject->transform());
  ASSERT_EQ(vcam->ComponentPipeline().size(), 1u);
  EXPECT_EQ(Eval<int>("#vcam:GetComponentPipeline()"), 1);
}

// The rig overrides: made through the class table's constructors, raised once per rig
// with the rig's name and the rig it replaces.
TEST_F(EngineMediaCallbacksTest, RigOverridesMakeAndDestroyTheRigs) {
  Engine::GameObject* freeObject = Engine::GameObject::Create("free");
  auto* freeLook = freeObject->AddComponent<Engine::FreeLookCamera>();
  Global("freeLook", freeLook);
  for (int i = 1; i <= 6; ++i) {
    auto* rig = Engine::GameObject::Create("rig" + std::to_string(i))->AddComponent<Engine::VirtualCamera>();
    Global(("rig" + std::to_string(i)).c_str(), rig);
  }
  Run(R"(
    log = {}
    local pool = { rig1, rig2, rig3, rig4, rig5, rig6 }
    local FreeLook = Engine.FreeLookCamera
    FreeLook.createRigOverride = FreeLook.CreateRigOverride(function(owner, name, copyFrom)
      log[#log + 1] = string.format('%s %s %s', tostring(owner == freeLook), name,
                                    copyFrom and copyFrom.gameObject.name or 'none')
      return table.remove(pool, 1)
    end)
    FreeLook.destroyRigOverride = FreeLook.DestroyRigOverride(function(go) log[#log + 1] = 'destroy ' .. go.name end)
    freeLook:CreateRigs()
    firstMiddle = freeLook:GetRig(1) == rig2
    freeLook:CreateRigs()
  )");
  EXPECT_EQ(
      Eval<std::string>("table.concat(log, '; ')"),
      "true TopRig none; true MiddleRig none; true BottomRig none; "
      "true TopRig rig1; destroy rig1; true MiddleRig rig2; destroy rig2; true BottomRig rig3; destroy rig3");
  EXPECT_TRUE(Eval<bool>("firstMiddle"));
  EXPECT_EQ(freeLook->GetRig(2)->gameObject()->Name(), "rig6");
}

// The pre-update hook runs once in each frame with a navigation update, before the
// agents move.
TEST_F(EngineMediaCallbacksTest, NavMeshPreUpdateHookRunsBeforeTheAgentsMove) {
  Engine::NavMesh::SetGrid(Engine::NavGrid({0, 0, 0}, 1.0f, 20, 20));
  Engine::GameObject* walker = Engine::GameObject::Create("walker");
  auto* agent = walker->AddComponent<Engine::NavMeshAgent>();
  ASSERT_TRUE(agent->Warp({1.5f, 0, 1.5f}));
  ASSERT_TRUE(agent->SetDestination({15.5f, 0, 1.5f}));
  Global("walker", walker);
  Run(R"(
    seen = {}
    Engine.NavMesh.onPreUpdate = Engine.NavMesh.PreUpdateHook(function()
      seen[#seen + 1] = string.format('%.2f', walker.transform.position.x)
    end)
  )");
  Engine::World::StepFrames(2, 0.1f);
  agent->SetIsStopped(true);
  Engine::World::Step(0.1f);  // no agent moves: no navigation update
  // Each hook sees the agent where the last frame left it.
  EXPECT_EQ(Eval<std::string>("table.concat(seen, ',')"), "1.50,1.85");
  Run("Engine.NavMesh.onPreUpdate = nil");
  EXPECT_FALSE(static_cast<bool>(Engine::NavMesh::onPreUpdate));
}

// Each event of the video player takes a value of its callback type (or a plain
// function), raises it with its arguments, and lets it go with "-".
TEST_F(EngineMediaCallbacksTest, VideoPlayerEventsRaiseTheirCallbacks) {
  Engine::GameObject* screen = Engine::GameObject::Create("screen");
  auto* player = screen->AddComponent<Engine::VideoPlayer>();
  player->SetPlayOnAwake(false);
  player->SetLength(0.25f);
  player->SetFrameRate(10.0f);
  player->SetSendFrameReadyEvents(true);
  Global("player", player);
  Run(R"(
    log = {}
    local VP = Engine.VideoPlayer
    local function state(name)
      return VP.StateHandler(function(p) log[#log + 1] = name .. ':' .. tostring(p == player) end)
    end
    player.prepareCompleted = player.prepareCompleted + state('prepared')
    player.started = player.started + state('started')
    player.loopPointReached = player.loopPointReached + state('end')
    player.seekCompleted = player.seekCompleted + state('seek')
    player.frameReady = player.frameReady + VP.FrameHandler(function(p, f) log[#log + 1] = 'frame' .. tostring(f) end)
    player.clockResyncOccurred = player.clockResyncOccurred + function(p, t) log[#log + 1] = string.format('resync%.2f', t) end
    onError = Engine.VideoPlayer.ErrorHandler(function(p, msg) log[#log + 1] = 'error:' .. msg end)
    player.errorReceived = player.errorReceived + onError
    player:Play()
  )");
  Engine::World::Step(0.1f);  // prepares, starts, frame 1
  Run("player.frame = 0");
  Engine::World::Step(0.1f);  // seek lands at 0: frame 1 again
  Run("player.externalReferenceTime = 0.2");
  Engine::World::Step(0.05f);  // 0.15 is within the threshold of 0.2: frame 1 is old
  Run("player.externalReferenceTime = 0.05");
  Engine::World::Step(0.1f);  // 0.25 drifted from 0.05: back to it, frame 0
  Run("player.externalReferenceTime = 0.3");
  Engine::World::Step(0.25f);  // the end, on the reference clock
  EXPECT_EQ(Eval<std::string>("table.concat(log, ' ')"),
            "prepared:true started:true frame1 seek:true frame1 resync0.05 frame0 end:true");

  // A player with no clip fails to prepare. "-" with the same callback value, and with a
  // value over the plain function added, removes each.
  auto* empty = Engine::GameObject::Create("empty")->AddComponent<Engine::VideoPlayer>();
  empty->SetPlayOnAwake(false);
  empty->SetLength(0);
  Global("empty", empty);
  Run(R"(
    log = {}
    local f = function(p, msg) log[#log + 1] = 'plain' end
    local gone = Engine.VideoPlayer.ErrorHandler(function() log[#log + 1] = 'gone' end)
    local kept = Engine.VideoPlayer.ErrorHandler(function(p, msg) log[#log + 1] = tostring(p == empty) .. ':' .. msg end)
    empty.errorReceived = empty.errorReceived + f
    empty.errorReceived = empty.errorReceived + gone
    empty.errorReceived = empty.errorReceived + kept
    empty.errorReceived = empty.errorReceived - gone
    empty.errorReceived = empty.errorReceived - Engine.VideoPlayer.ErrorHandler(f)
    empty:Prepare()
  )");
  Engine::World::Step(0.1f);
  EXPECT_EQ(Eval<std::string>("table.concat(log, ' ')"),
            "true:VideoPlayer cannot prepare a clip of no length");
  EXPECT_FALSE(empty->IsPrepared());
}

}  // namespace
