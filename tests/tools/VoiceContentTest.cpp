// The voice components placed in a level built by the bundle builder behave as they do
// made in code: the agent polls the SDK, the panel starts with the scene's identity and
// auto-upload setting, and the recorder's hidden component takes blocks.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "device/voice/AudioRecorder.h"
#include "device/voice/ParloAgent.h"
#include "device/voice/ParloExp.h"
#include "engine/audio/Microphone.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "platform/parlo/ParloStandIn.h"
#include "tests/support/TempPersistentData.h"
#include "tests/tools/BuiltLevelFixture.h"

namespace {

using BuiltLevel::Find;
using Platform::Parlo::StandIn;

const char* kScene = R"({"objects": [
  {"name": "Voice", "components": [
    {"type": "Game.ParloAgent"},
    {"type": "Game.ParloExp", "fields": {"appID": "123456789", "appKey": "00112233445566778899aabbccddeeff",
                                         "autoUpload": true}}]},
  {"name": "Recorder", "components": [{"type": "Velmora.AudioRecorder"}]}]})";

class VoiceContentTest : public BuiltLevel::Fixture {
 protected:
  void SetUp() override {
    BuiltLevel::Fixture::SetUp();
    StandIn::Get().Reset();
  }
  void TearDown() override {
    Velmora::AudioRecorder::StopRecord();
    Velmora::AudioRecorder::SetRecordData(0, 0);
    BuiltLevel::Fixture::TearDown();
    StandIn::Get().Reset();
  }
  TestSupport::TempPersistentData data;
};

TEST_F(VoiceContentTest, TheBootedLevelsVoiceComponentsWork) {
  ASSERT_TRUE(LoadLevel(kScene));
  auto* panel = Find("Voice")->GetComponent<Game::ParloExp>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->appID, "123456789");
  EXPECT_TRUE(panel->autoUpload);
  EXPECT_EQ(Game::ParloAgent::Singleton(), Find("Voice")->GetComponent<Game::ParloAgent>());
  Engine::World::Step(0.1f);  // the panel starts
  ASSERT_NE(StandIn::Get().LastCall("SetAppInfo"), nullptr);
  EXPECT_EQ(StandIn::Get().LastCall("SetAppInfo")->args,
            (std::vector<std::string>{"123456789", "00112233445566778899aabbccddeeff", "link_Test"}));
  Engine::World::Step(0.1f);  // the agent polls: the key's event reaches the panel
  EXPECT_TRUE(panel->messageKeyApplied);

  // The scene's recorder component captures as the one the service makes.
  Engine::Time::SetRealtimeSinceStartup(50);
  Velmora::AudioRecorder::Prepare();
  Velmora::AudioRecorder::SetRecordData(8000, 1600);
  ASSERT_TRUE(Velmora::AudioRecorder::StartRecord());
  for (int i = 0; i < 5; ++i) Engine::World::Step(0.1f);
  const std::string path = Velmora::AudioRecorder::StopRecord();
  // Two components take blocks each frame from the same static state: still one block per
  // 1600 samples, none twice.
  EXPECT_EQ(std::filesystem::file_size(path), 2u * (8 + 375));
}

}  // namespace
