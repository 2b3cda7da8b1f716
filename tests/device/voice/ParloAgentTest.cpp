/*
 * Checks ParloAgent's static calls against StandIn, which notes each call with its arguments as
 * text, returns the result set for a method name and keeps events until they are polled. A
 * recording goes into a ".temp" file, and a successful stop renames it and uploads it if that was
 * asked for at the start. The component adds what needs a frame or a life cycle: polling, pausing,
 * and finishing a recording on quit or destruction.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "device/voice/ParloAgent.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "platform/parlo/ParloStandIn.h"
#include "tests/device/voice/VoiceTestSupport.h"
#include "tests/support/TempPersistentData.h"

namespace Game {
namespace {

using Nimbrel::Parlo::CompleteCode;
using Nimbrel::Parlo::ErrorNo;
using Nimbrel::Parlo::Language;
using Nimbrel::Parlo::Mode;
using Platform::Parlo::StandIn;
namespace fs = std::filesystem;

// StandIn is one shared object, so it is reset on both sides of a test; otherwise a result set
// here would answer calls in the next one.
class ParloAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    sdk.Reset();
  }
  void TearDown() override {
    Engine::World::Reset();
    sdk.Reset();
  }
  StandIn& sdk = StandIn::Get();
  TestSupport::TempPersistentData dir;
};

TEST_F(ParloAgentTest, RecordsIntoATempFileAndRenamesAndUploadsOnStop) {
  const std::string path = dir / "voice/new/msg.dat";  // the folder does not exist yet
  ASSERT_EQ(ParloAgent::StartRecording(path, true, 4321), ErrorNo::Succ);
  EXPECT_TRUE(ParloAgent::IsRecording());
  EXPECT_EQ(sdk.mode(), Mode::Messages);
  // The final name appears only after a good stop, so a file found under it is a finished
  // recording.
  EXPECT_EQ(sdk.LastCall("StartRecording")->args[0], path + ".temp");
  EXPECT_TRUE(fs::exists(path + ".temp"));

  ASSERT_EQ(ParloAgent::StopRecording(), ErrorNo::Succ);
  EXPECT_FALSE(ParloAgent::IsRecording());
  EXPECT_TRUE(fs::exists(path));
  EXPECT_FALSE(fs::exists(path + ".temp"));
  // The number given to StartRecording is kept until the stop and handed to the upload unchanged.
  EXPECT_EQ(sdk.LastCall("UploadRecordedFile")->args, (std::vector<std::string>{path, "4321"}));
  // The upload completes through the SDK's event, not the call.
  EXPECT_EQ(sdk.PendingEvents(), 1u);
}

TEST_F(ParloAgentTest, StopWithoutSoundOrRecordingAnswersPermissionMicErr) {
  const std::string path = dir / "msg.dat";
  // Nothing started: no file anywhere is touched, the working folder's included.
  VoiceTest::WriteFile(".temp", {1});
  EXPECT_EQ(ParloAgent::StopRecording(), ErrorNo::NotRecording);
  // Makes the SDK report success although nothing was started. The agent then has no recording to
  // rename and must answer with its own error.
  sdk.SetResult("StopRecording", ErrorNo::Succ);
  EXPECT_EQ(ParloAgent::StopRecording(), ErrorNo::PermissionMicErr);
  EXPECT_TRUE(fs::exists(".temp"));
  fs::remove(".temp");

  sdk.recordedBytes.clear();  // the microphone gives nothing
  ASSERT_EQ(ParloAgent::StartRecording(path, true, 10000), ErrorNo::Succ);
  EXPECT_EQ(ParloAgent::StopRecording(), ErrorNo::PermissionMicErr);
  // An empty recording is deleted instead of renamed, and with no file under the final name
  // nothing is uploaded.
  EXPECT_FALSE(fs::exists(path + ".temp"));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(sdk.LastCall("UploadRecordedFile"), nullptr);
}

TEST_F(ParloAgentTest, PassesSdkErrorsThroughUnchanged) {
  struct Case {
    const char* method;
    ErrorNo code;
  };
  // The mode is set before recording starts, so a failure at either step must come back as it is
  // and leave the agent not recording.
  for (const Case c :
       {Case{"SetMode", ErrorNo::ModeStateErr}, Case{"StartRecording", ErrorNo::StartRecordErr}}) {
    // Clears the failure set in the previous turn, which would otherwise still be in force.
    sdk.Reset();
    sdk.SetResult(c.method, c.code);
    EXPECT_EQ(ParloAgent::StartRecording(dir / "a.dat"), c.code) << c.method;
    EXPECT_FALSE(ParloAgent::IsRecording());
  }
  sdk.Reset();
  ASSERT_EQ(ParloAgent::StartRecording(dir / "a.dat"), ErrorNo::Succ);
  sdk.SetResult("StopRecording", ErrorNo::RecordingErr);
  EXPECT_EQ(ParloAgent::StopRecording(), ErrorNo::RecordingErr);
  // A failed stop keeps the recording state; dropping it would leave the ".temp" file with no way
  // to finish it.
  EXPECT_TRUE(ParloAgent::IsRecording());  // a later stop tries again
  sdk.SetResult("StopRecording", ErrorNo::Succ);
  EXPECT_EQ(ParloAgent::StopRecording(), ErrorNo::Succ);

  sdk.SetResult("SetMode", ErrorNo::ModeStateErr);
  EXPECT_EQ(ParloAgent::SpeechToText("f", Language::China, 5), ErrorNo::ModeStateErr);
  // No call was noted: a refused mode change ends the request before the speech call.
  EXPECT_EQ(sdk.LastCall("SpeechToText"), nullptr);
  sdk.SetResult("SetMode", ErrorNo::Succ);
  sdk.SetResult("Init", ErrorNo::InitErr);
  EXPECT_EQ(ParloAgent::Init(), ErrorNo::InitErr);
}

TEST_F(ParloAgentTest, ForwardsIdentityKeySpeechAndFileQueries) {
  EXPECT_FALSE(ParloAgent::EngineGetted());
  EXPECT_EQ(ParloAgent::SetAppInfo("123456789", "key", "user"), ErrorNo::Succ);
  // The engine is obtained on first use, here by SetAppInfo, and not before.
  EXPECT_TRUE(ParloAgent::EngineGetted());
  EXPECT_EQ(sdk.LastCall("SetAppInfo")->args, (std::vector<std::string>{"123456789", "key", "user"}));
  EXPECT_EQ(ParloAgent::ApplyMessageKey(5), ErrorNo::Succ);
  // The 5 does not reach the SDK: the agent sends 10000 in its place. The 7000 for SpeechToText
  // below goes through as given.
  EXPECT_EQ(sdk.LastCall("ApplyMessageKey")->args[0], "10000");
  EXPECT_EQ(ParloAgent::SpeechToText("file-1", Language::China, 7000), ErrorNo::Succ);
  EXPECT_EQ(sdk.mode(), Mode::Translation);
  EXPECT_EQ(sdk.LastCall("SpeechToText")->args, (std::vector<std::string>{"file-1", "0", "7000"}));

  VoiceTest::WriteFile(dir / "f.dat", std::vector<uint8_t>(1500, 1));
  int bytes = 0;
  float seconds = 0;
  EXPECT_EQ(ParloAgent::GetFileParam(dir / "f.dat", bytes, seconds), ErrorNo::Succ);
  // The speech call left the mode at Translation, so the file query has to switch it back.
  EXPECT_EQ(sdk.mode(), Mode::Messages);
  EXPECT_EQ(bytes, 1500);
  EXPECT_FLOAT_EQ(seconds, 1.5f);
  EXPECT_EQ(ParloAgent::GetFileParam(dir / "none.dat", bytes, seconds), ErrorNo::OpenFileErr);
  // All the calls above shared one engine.
  EXPECT_EQ(sdk.GetEngineCount(), 1);
}

TEST_F(ParloAgentTest, TheComponentPollsPausesAndFinishesARecording) {
  Engine::GameObject* go = Engine::GameObject::Create("Parlo");
  ParloAgent* agent = go->AddComponent<ParloAgent>();
  EXPECT_EQ(ParloAgent::Singleton(), agent);
  // A frame polls even when no engine exists yet, and must get by without creating one.
  Engine::World::Step(0.1f);
  // Polling does not obtain the engine.
  EXPECT_TRUE(sdk.Calls().empty());
  EXPECT_EQ(sdk.GetEngineCount(), 0);

  int applied = 0;
  ParloAgent::Inst()->OnApplyMessageKeyCompleteEvent.Add([&](CompleteCode c) {
    if (c == CompleteCode::MessageKeyAppliedSucc) ++applied;
  });
  ParloAgent::ApplyMessageKey(0);
  // The call only queues its event; the handler runs from the component's poll in the next frame.
  EXPECT_EQ(applied, 0);
  Engine::World::Step(0.1f);
  EXPECT_EQ(applied, 1);

  agent->OnApplicationPause(true);
  EXPECT_TRUE(sdk.paused());
  agent->OnApplicationPause(false);
  EXPECT_FALSE(sdk.paused());

  const std::string path = dir / "quit.dat";
  ASSERT_EQ(ParloAgent::StartRecording(path), ErrorNo::Succ);
  // Quitting has to do a full stop, rename included, or the sound would stay in the ".temp" file.
  agent->OnApplicationQuit();
  EXPECT_FALSE(ParloAgent::IsRecording());
  EXPECT_TRUE(fs::exists(path));

  ASSERT_EQ(ParloAgent::StartRecording(dir / "gone.dat"), ErrorNo::Succ);
  // Destruction ends the recording in the same way and clears the singleton. The static calls
  // still work without a component.
  Engine::Object::DestroyImmediate(go);
  EXPECT_EQ(ParloAgent::Singleton(), nullptr);
  EXPECT_FALSE(ParloAgent::IsRecording());
  EXPECT_TRUE(fs::exists(dir / "gone.dat"));
}

}  // namespace
}  // namespace Game
