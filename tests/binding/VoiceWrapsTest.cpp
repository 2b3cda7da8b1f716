// The voice-chat agent and the SDK's engine object as the scripts reach them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "device/voice/ParloAgent.h"
#include "engine/core/GameObject.h"
#include "platform/parlo/ParloStandIn.h"
#include "tests/support/TempPersistentData.h"
#include "tests/support/lua/LuaBindingTest.h"

namespace {

using Nimbrel::Parlo::CompleteCode;
using Nimbrel::Parlo::ErrorNo;
using Platform::Parlo::StandIn;
using ::testing::HasSubstr;

class VoiceWrapsTest : public Lua::Testing::LuaBindingTest {
 protected:
  void SetUp() override {
    LuaBindingTest::SetUp();
    StandIn::Get().Reset();
    Game::ParloAgent::ResetState();
  }
  void TearDown() override {
    StandIn::Get().Reset();
    Game::ParloAgent::ResetState();
    LuaBindingTest::TearDown();
  }
  TestSupport::TempPersistentData dir;
};

TEST_F(VoiceWrapsTest, StartRecordingFillsInTheUploadDefaults) {
  const std::string path = dir / "lua/a.dat";
  EXPECT_EQ(Eval<ErrorNo>("Game.ParloAgent.StartRecording('" + path + "', true)"), ErrorNo::Succ);
  EXPECT_TRUE(Game::ParloAgent::AutoUpload());
  EXPECT_EQ(Game::ParloAgent::AutoUploadTimeOut(), 10000);
  EXPECT_TRUE(Eval<bool>("Game.ParloAgent.IsRecording"));
  EXPECT_EQ(Eval<ErrorNo>("Game.ParloAgent.StopRecording()"), ErrorNo::Succ);

  // With both optional arguments left out, auto upload must go back to false although the previous
  // recording had switched it on, and the timeout must again be 10000.
  EXPECT_EQ(Eval<ErrorNo>("Game.ParloAgent.StartRecording('" + path + "')"), ErrorNo::Succ);
  EXPECT_FALSE(Game::ParloAgent::AutoUpload());
  EXPECT_EQ(Game::ParloAgent::AutoUploadTimeOut(), 10000);
  EXPECT_EQ(Eval<ErrorNo>("Game.ParloAgent.StartRecording('" + path + "', true, 300)"), ErrorNo::Succ);
  EXPECT_EQ(Game::ParloAgent::AutoUploadTimeOut(), 300);
  // The SDK is not given the caller's path itself but that path with .temp appended.
  EXPECT_EQ(StandIn::Get().LastCall("StartRecording")->args[0], path + ".temp");
  // Read-only for the scripts.
  EXPECT_THAT(Error("Game.ParloAgent.IsRecording = false"), HasSubstr("IsRecording"));
  // The refused assignment has changed nothing: the recording started last, with the timeout of
  // 300, is still running.
  EXPECT_TRUE(Game::ParloAgent::IsRecording());
}

TEST_F(VoiceWrapsTest, GetFileParamAnswersTheCodeBytesAndSeconds) {
  {
    // The inner block closes the stream, so all 2000 bytes are on disk before the agent reads the
    // file.
    std::ofstream out(dir / "b.dat", std::ios::binary);
    out << std::string(2000, 'v');
  }
  // The two nil arguments hold the places of the C++ out parameters, whose values come back as
  // extra results after the code.
  Run("code, bytes, secs = Game.ParloAgent.GetFileParam('" + (dir / "b.dat") + "', nil, nil)");
  EXPECT_EQ(Eval<ErrorNo>("code"), ErrorNo::Succ);
  EXPECT_EQ(Eval<int>("bytes"), 2000);
  EXPECT_FLOAT_EQ(Eval<float>("secs"), 2.0f);
  Run("code, bytes, secs = Game.ParloAgent.GetFileParam('" + (dir / "none.dat") + "', nil, nil)");
  EXPECT_EQ(Eval<ErrorNo>("code"), ErrorNo::OpenFileErr);
  EXPECT_EQ(Eval<ErrorNo>("Nimbrel.Parlo.ErrorNo.OpenFileErr"), ErrorNo::OpenFileErr);
}

TEST_F(VoiceWrapsTest, StaticCallsEngineAndSingleton) {
  // This must come first: the calls below obtain the engine, and EngineGetted is expected to be
  // true after them.
  EXPECT_FALSE(Eval<bool>("Game.ParloAgent.EngineGetted"));
  EXPECT_EQ(Eval<ErrorNo>("Game.ParloAgent.SetAppInfo('123456789', 'k', 'u')"), ErrorNo::Succ);
  EXPECT_EQ(Eval<ErrorNo>("Game.ParloAgent.Init()"), ErrorNo::Succ);
  EXPECT_EQ(Eval<ErrorNo>("Game.ParloAgent.ApplyMessageKey(1)"), ErrorNo::Succ);
  // The caller's 1 does not reach the SDK, which is given 10000 instead.
  EXPECT_EQ(StandIn::Get().LastCall("ApplyMessageKey")->args[0], "10000");
  EXPECT_EQ(Eval<ErrorNo>("Game.ParloAgent.SpeechToText('file-1', Nimbrel.Parlo.Language.China, 5000)"),
            ErrorNo::Succ);
  EXPECT_EQ(StandIn::Get().LastCall("SpeechToText")->args, (std::vector<std::string>{"file-1", "0", "5000"}));
  EXPECT_TRUE(Eval<bool>("Game.ParloAgent.EngineGetted"));
  EXPECT_EQ(Eval<ErrorNo>("Game.ParloAgent.Inst:Poll()"), ErrorNo::Succ);
  EXPECT_EQ(StandIn::Get().CallNames().back(), "Poll");
  EXPECT_EQ(Eval<CompleteCode>("Nimbrel.Parlo.CompleteCode.STTSucc"), CompleteCode::STTSucc);

  // Asked before and after the component is added, so the change from false to true is due to that
  // component.
  EXPECT_FALSE(Eval<bool>("Game.ComponentSingleton_Game_ParloAgent.IsExisted"));
  Engine::GameObject::Create("Parlo")->AddComponent<Game::ParloAgent>();
  EXPECT_TRUE(Eval<bool>("Game.ComponentSingleton_Game_ParloAgent.IsExisted"));
  EXPECT_TRUE(Eval<bool>("Game.ParloAgent.Singleton() ~= nil"));
}

}  // namespace
