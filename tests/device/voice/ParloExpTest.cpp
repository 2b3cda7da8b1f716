/*
 * Operates the ParloExp panel as a user would, by clicking the buttons it drew, and checks the SDK
 * calls, files, stored ids and log lines that follow. Start-up passes through identity, init and
 * message key, and stops at the first error. Results arrive as events through ParloAgent's poll,
 * so a step that waits for one needs another frame first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "device/voice/ParloAgent.h"
#include "device/voice/ParloExp.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/gui/Gui.h"
#include "platform/parlo/ParloStandIn.h"
#include "tests/support/TempPersistentData.h"

namespace Game {
namespace {

using Engine::GuiControl;
using Nimbrel::Parlo::CompleteCode;
using Nimbrel::Parlo::ErrorNo;
using Platform::Parlo::StandIn;

class ParloExpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    Engine::PlayerPrefs::DeleteAll();
    sdk.Reset();
    Engine::Screen::SetResolution(1280, 720);
    // File names come from this clock, and it stands still across frames, so a test can work out a
    // path before the click that creates it.
    Engine::WallClock::Set({2026, 12, 31, 23, 5, 9, 0});
  }
  void TearDown() override {
    Engine::World::Reset();
    Engine::PlayerPrefs::DeleteAll();
    sdk.Reset();
  }
  // The agent sits on the same object because its poll delivers the events the panel waits for.
  ParloExp* MakePanel() {
    Engine::GameObject* go = Engine::GameObject::Create("Parlo");
    go->AddComponent<ParloAgent>();
    return go->AddComponent<ParloExp>();
  }
  // Clicks the centre of the button drawn with `text` in the last pass, then runs a frame.
  void Click(const std::string& text) {
    // Looks at what was last drawn, so a frame must have run before the first click. A failed
    // assertion leaves only this helper, and the test itself goes on.
    const Engine::GuiDraw* d = Engine::GUI::FindDraw(GuiControl::Button, text);
    ASSERT_NE(d, nullptr) << text;
    Engine::GUI::InjectClick(
        {d->screenRect.x + d->screenRect.width / 2, d->screenRect.y + d->screenRect.height / 2});
    // This frame handles the click and draws the panel again, which lets the next Click find
    // buttons that have just appeared.
    Engine::World::Step(0.1f);
  }
  StandIn& sdk = StandIn::Get();
  TestSupport::TempPersistentData dir;
};

TEST_F(ParloExpTest, StartStopsAtTheFirstFailureAndLogsIt) {
  struct Case {
    const char* method;
    ErrorNo code;
    const char* line;
  };
  const Case cases[] = {{"SetAppInfo", ErrorNo::ParamInvalid, "SetAppInfo====ParamInvalid"},
                        {"Init", ErrorNo::InitErr, "ParloInitFailed====InitErr"},
                        {"ApplyMessageKey", ErrorNo::NeedSetAppInfo, "ApplyMessageKey====NeedSetAppInfo"}};
  for (const Case& c : cases) {
    // SetUp runs once for the whole loop, so each turn clears the former panel, log and set result
    // itself.
    Engine::World::Reset();
    Engine::Console::Clear();
    sdk.Reset();
    sdk.SetResult(c.method, c.code);
    MakePanel();
    Engine::World::Step(0.1f);
    EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, c.line), 1) << c.method;
    // Whichever of the three steps fails, the panel must not be left subscribed to the key event.
    EXPECT_EQ(sdk.OnApplyMessageKeyCompleteEvent.Count(), 0u) << c.method;
  }
}

TEST_F(ParloExpTest, RecordsUploadsAndTranslatesFromItsButtons) {
  ParloExp* panel = MakePanel();
  Engine::World::Step(0.1f);  // starts: identity, init, key
  EXPECT_EQ(sdk.LastCall("SetAppInfo")->args[2], "link_Test");
  Engine::World::Step(0.1f);  // the key's event arrives through the poll
  EXPECT_TRUE(panel->messageKeyApplied);
  // The panel logs this result at error level even when the key was applied.
  EXPECT_EQ(Engine::Console::Count(
                Engine::LogType::Error,
                "申请MessageKey结果-OnApplyMessageKeyCompleteEventHandler===MessageKeyAppliedSucc"),
            1);

  // Month, day and year, then the time on a 12-hour clock: 23:05:09 becomes 11_05_09_PM.
  const std::string path = ParloExp::RecordDirectory() + "12_31_2026_11_05_09_PM.dat";
  EXPECT_EQ(ParloExp::NewRecordPath(), path);
  // A failed start is logged with its path and leaves the record button in place, so the same
  // click can be tried again below.
  sdk.SetResult("StartRecording", ErrorNo::StartRecordErr);
  Click("录制");
  EXPECT_EQ(
      Engine::Console::Count(Engine::LogType::Error, "StartRecordingERROR===StartRecordErr,path===" + path),
      1);

  sdk.SetResult("StartRecording", ErrorNo::Succ);
  Click("录制");
  ASSERT_TRUE(ParloAgent::IsRecording());
  Click("停止录制");
  ASSERT_TRUE(std::filesystem::exists(path));
  // The list shows a recording by its file name, without folder or extension.
  EXPECT_NE(Engine::GUI::FindDraw(GuiControl::Label, "12_31_2026_11_05_09_PM"), nullptr);

  Click("Upload");
  EXPECT_EQ(sdk.LastCall("UploadRecordedFile")->args, (std::vector<std::string>{path, "10000"}));
  Engine::World::Step(0.1f);  // the upload's event stored the file id
  // The id is stored under a key made from the path. Translate depends on it, so the upload's
  // event must have arrived before that click.
  EXPECT_EQ(Engine::PlayerPrefs::GetString(ParloExp::prefsKey(path)), "file-1");
  Click("Translate");
  EXPECT_EQ(sdk.LastCall("SpeechToText")->args, (std::vector<std::string>{"file-1", "0", "10000"}));
  Engine::World::Step(0.1f);
  // The text also comes by event, one frame after the request, and is logged together with the id
  // it belongs to.
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Log, "SpeechToText===stand-in transcript\nFileID=file-1"),
            1);

  Click("Delete");
  EXPECT_FALSE(std::filesystem::exists(path));
  // Deleting the only recording takes its row away, and the Play button with it.
  EXPECT_EQ(Engine::GUI::FindDraw(GuiControl::Button, "Play"), nullptr);
}

}  // namespace
}  // namespace Game
