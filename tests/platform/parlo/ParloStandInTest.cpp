/*
 * Checks a fake voice SDK that works without a device or a network. Requests return a result code
 * at once and queue their outcome as an event, and handlers see the events only when Poll runs. A
 * test therefore adds its handlers, makes the calls, polls, and compares the collected texts with
 * the expected order. Results can be scripted per call name, and recordings are real files in the
 * temp folder filled with bytes the test chooses. All tests work on one shared instance, which the
 * fixture resets around each of them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/parlo/ParloStandIn.h"

namespace Platform::Parlo {
namespace {

using Nimbrel::Parlo::CompleteCode;
using Nimbrel::Parlo::NimbrelVoice;

class ParloStandInTest : public ::testing::Test {
 protected:
  // Reset on both sides, so a test neither inherits scripted results and queued events nor leaves
  // its own behind.
  void SetUp() override { StandIn::Get().Reset(); }
  void TearDown() override { StandIn::Get().Reset(); }
  StandIn& sdk = StandIn::Get();
};

TEST_F(ParloStandInTest, EventsArriveOnlyInsidePoll) {
  Nimbrel::Parlo::INimbrelVoiceEngine* engine = NimbrelVoice::GetEngine();
  std::vector<std::string> seen;
  engine->OnApplyMessageKeyCompleteEvent.Add([&](CompleteCode c) { seen.push_back(ToString(c)); });
  engine->OnUploadReccordFileCompleteEvent.Add(
      [&](CompleteCode c, const std::string& path, const std::string& id) {
        seen.push_back(ToString(c) + "," + path + "," + id);
        // An event queued while polling waits for the next poll.
        engine->ApplyMessageKey(5);
      });
  // Both calls report success while seen is still empty: the return value says only that the
  // request was accepted.
  EXPECT_EQ(engine->ApplyMessageKey(10000), ErrorNo::Succ);
  EXPECT_EQ(engine->UploadRecordedFile("a.dat", 3000), ErrorNo::Succ);
  EXPECT_TRUE(seen.empty());
  // Delivers the two queued events in request order. The upload handler queues a third one
  // meanwhile, which must wait for the second Poll and brings seen to 3.
  engine->Poll();
  EXPECT_EQ(seen, (std::vector<std::string>{"MessageKeyAppliedSucc", "UploadRecordDone,a.dat,file-1"}));
  engine->Poll();
  EXPECT_EQ(seen.size(), 3u);
  // The call made inside the handler is recorded after the Poll that triggered it.
  EXPECT_EQ(sdk.CallNames(), (std::vector<std::string>{"ApplyMessageKey", "UploadRecordedFile", "Poll",
                                                       "ApplyMessageKey", "Poll"}));
  EXPECT_EQ(sdk.LastCall("UploadRecordedFile")->args, (std::vector<std::string>{"a.dat", "3000"}));
}

TEST_F(ParloStandInTest, ScriptedResultsFailWithoutEffect) {
  const std::string path = (std::filesystem::temp_directory_path() / "parlo-standin-test.temp").string();
  // A file left by an earlier run would make the check below fail for the wrong reason.
  std::filesystem::remove(path);
  sdk.SetResult("StartRecording", ErrorNo::StartRecordErr);
  sdk.SetResult("ApplyMessageKey", ErrorNo::NeedSetAppInfo);
  // A scripted failure replaces the whole call: no file is created here, and the refused
  // ApplyMessageKey below queues no event.
  EXPECT_EQ(sdk.StartRecording(path), ErrorNo::StartRecordErr);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(sdk.ApplyMessageKey(1), ErrorNo::NeedSetAppInfo);
  EXPECT_EQ(sdk.PendingEvents(), 0u);
  EXPECT_EQ(ToString(ErrorNo::PermissionMicErr), "PermissionMicErr");
  // A code without a name comes out as its number.
  EXPECT_EQ(ToString(static_cast<ErrorNo>(777)), "777");
}

TEST_F(ParloStandInTest, RecordingWritesTheScriptedBytesAndFileParamReadsThem) {
  const std::string path = (std::filesystem::temp_directory_path() / "parlo-standin-rec.temp").string();
  // The fake counts 1000 bytes as one second, so these 2500 bytes are reported as 2.5 s.
  sdk.recordedBytes = std::string(2500, 'x');
  ASSERT_EQ(sdk.StartRecording(path), ErrorNo::Succ);
  EXPECT_TRUE(sdk.recording());
  // Starting creates the file empty; the bytes are written when the recording stops.
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
  ASSERT_EQ(sdk.StopRecording(), ErrorNo::Succ);
  int bytes = 0;
  float seconds = 0;
  EXPECT_EQ(sdk.GetFileParam(path, &bytes, &seconds), ErrorNo::Succ);
  EXPECT_EQ(bytes, 2500);
  EXPECT_FLOAT_EQ(seconds, 2.5f);
  // The first stop ended the recording, so a second one is an error and not a silent success.
  EXPECT_EQ(sdk.StopRecording(), ErrorNo::NotRecording);
  std::filesystem::remove(path);
  EXPECT_EQ(sdk.GetFileParam(path, &bytes, &seconds), ErrorNo::OpenFileErr);
}

// A room's life: member ids per room, operations on rooms not joined refused without a
// report, and a room that drops leaves the player out of it.
TEST_F(ParloStandInTest, RoomsGiveMemberIdsAndRefuseRoomsNotJoined) {
  std::vector<std::string> seen;
  sdk.OnJoinRoomCompleteEvent.Add([&](CompleteCode c, const std::string& room, int id) {
    seen.push_back("join " + ToString(c) + " " + room + " " + std::to_string(id));
  });
  sdk.OnQuitRoomCompleteEvent.Add([&](CompleteCode, const std::string& room, int id) {
    seen.push_back("quit " + room + " " + std::to_string(id));
  });
  sdk.OnStatusUpdateEvent.Add([&](CompleteCode c, const std::string& room, int id) {
    seen.push_back("status " + ToString(c) + " " + room + " " + std::to_string(id));
  });
  // Ids count across rooms, so a gets 0 and b gets 1. Joining a again repeats id 0 and reports
  // success again, while the empty name is refused and leaves no trace in seen.
  EXPECT_EQ(sdk.JoinTeamRoom("a", 100), ErrorNo::Succ);
  EXPECT_EQ(sdk.JoinTeamRoom("b", 100), ErrorNo::Succ);
  EXPECT_EQ(sdk.JoinTeamRoom("a", 100), ErrorNo::Succ);  // already in: the same id
  EXPECT_EQ(sdk.JoinTeamRoom("", 100), ErrorNo::ParamNULL);
  sdk.Poll();
  EXPECT_EQ(sdk.QuitRoom("a", 100), ErrorNo::Succ);
  // Membership ends with the QuitRoom call itself: no Poll has run since, and the second quit is
  // already refused.
  EXPECT_EQ(sdk.QuitRoom("a", 100), ErrorNo::ParamInvalid);
  EXPECT_EQ(sdk.ChangeRole(1, "a"), ErrorNo::ParamInvalid);
  EXPECT_EQ(sdk.EnableTranslate("a", true, Nimbrel::Parlo::SpeechLanguage::en), ErrorNo::ParamInvalid);
  // The offline event still carries the id 1 that b had, although MemberIdIn answers -1 after the
  // poll.
  sdk.DropRoom("b");
  sdk.Poll();
  EXPECT_EQ(sdk.MemberIdIn("b"), -1);
  EXPECT_EQ(sdk.ChangeRole(1, "b"), ErrorNo::ParamInvalid);
  // The refused calls queued nothing, so the poll above emptied the queue.
  EXPECT_EQ(sdk.PendingEvents(), 0u);
  EXPECT_EQ(seen, (std::vector<std::string>{"join JoinRoomSucc a 0", "join JoinRoomSucc b 1",
                                            "join JoinRoomSucc a 0", "quit a 0", "status RoomOffline b 1"}));
}

// A recording started in Translation mode is transcribed when it stops; one in Messages
// mode is not, and a silent one reports the failure.
TEST_F(ParloStandInTest, RecordingInTranslationModeStreamsItsTranscript) {
  const std::string path = (std::filesystem::temp_directory_path() / "parlo-standin-stream.temp").string();
  std::vector<std::string> seen;
  sdk.OnStreamSpeechToTextEvent.Add(
      [&](CompleteCode c, int error, const std::string& text, const std::string& voice) {
        // The temp folder differs between machines, so the full path is replaced by a fixed word
        // before comparing.
        seen.push_back(ToString(c) + "," + std::to_string(error) + "," + text + "," +
                       (voice == path ? "path" : voice));
      });
  sdk.SetMode(Nimbrel::Parlo::Mode::Messages);
  sdk.StartRecording(path);
  sdk.StopRecording();
  sdk.SetMode(Nimbrel::Parlo::Mode::Translation);
  sdk.StartRecording(path);
  sdk.StopRecording();
  // Makes the third recording silent. The second one was already stopped and is still reported as
  // a success at the later Poll, so its outcome was settled before the bytes were cleared.
  sdk.recordedBytes.clear();
  sdk.StartRecording(path);
  sdk.StopRecording();
  sdk.Poll();
  std::filesystem::remove(path);
  // Three recordings give two events: the one in Messages mode is missing, and the silent one has
  // an error code and an empty text.
  EXPECT_EQ(seen, (std::vector<std::string>{"STTSucc,0,stand-in transcript,path", "STTApiErr,16384,,path"}));
}

}  // namespace
}  // namespace Platform::Parlo
