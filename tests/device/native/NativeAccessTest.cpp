#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "device/channel/ToMainThread.h"
#include "device/native/NativeAccess.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "platform/device/NativeAccessLibrary.h"
#include "platform/java/JavaVm.h"

namespace Velmora {
namespace {

namespace sdk = Platform::NativeAccess;
using Engine::World;

// Holds one library per test and clears the world, the queue and the console that the tests have
// in common.
class NativeAccessTest : public ::testing::Test {
 protected:
  // Callbacks left over from an earlier test are dropped before the first frame, which would
  // otherwise run them here.
  void SetUp() override {
    World::Reset();
    ToMainThread::DiscardPending();
    Engine::Console::Clear();
    lib = std::make_unique<sdk::Library>();
    Frame();  // the start-up hook makes the main-thread queue's host
  }
  // The library goes first, so that a callback it still posts is discarded with the rest and does
  // not reach the next test.
  void TearDown() override {
    lib.reset();
    ToMainThread::DiscardPending();
  }
  static void Frame() { World::Step(0.02f); }
  std::unique_ptr<sdk::Library> lib;
};

TEST_F(NativeAccessTest, DeviceQueriesAndTheProductNameAnswerWhatTheLibrarySays) {
  sdk::Replies r;
  r.uniqueId = std::string("id-42");
  r.uuid = std::nullopt;  // the library may answer null
  r.batteryLevel = 37;
  r.productName = std::string("Velmora Online");
  lib->SetReplies(r);
  EXPECT_EQ(DeviceTool::GetUniqueID(), "id-42");
  EXPECT_EQ(DeviceTool::GetUUID(), std::nullopt);
  EXPECT_EQ(DeviceTool::GetBatteryLevel(), 37);
  EXPECT_EQ(PlatformNative::getProductName(), "Velmora Online");
  // The names come in call order. The device queries need no object, whereas the product name
  // creates one first, hence the <init> before it.
  EXPECT_EQ(
      lib->CallNames(),
      (std::vector<std::string>{"DeviceTool.getUniqueID", "DeviceTool.getUUID", "DeviceTool.getBatteryLevel",
                                "ApplicationNative.<init>", "ApplicationNative.getProductName"}));
  for (const sdk::CallRecord& c : lib->Calls()) EXPECT_EQ(c.thread, std::this_thread::get_id()) << c.Name();
}

TEST_F(NativeAccessTest, BridgeFailuresPassToTheCallerButTheProductNameLogsAndReturnsNull) {
  // The failure is armed for the next call of this method only.
  lib->ThrowOnNext("getBatteryLevel", "java.lang.SecurityException", "no permission");
  EXPECT_THROW(DeviceTool::GetBatteryLevel(), Platform::Java::JavaException);
  lib->ThrowOnNext("getProductName", "java.lang.IllegalStateException", "not ready");
  EXPECT_EQ(PlatformNative::getProductName(), std::nullopt);
  // One failure writes the fixed line and the exception's message as errors, and the caller sees
  // only null.
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "-1 getProductName error "), 1u);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "not ready"), 1u);

  // Without the library: each call logs its line once and answers null.
  lib.reset();
  Engine::Console::Clear();
  EXPECT_THROW(DeviceTool::GetUniqueID(), Platform::Java::JavaException);
  // Called twice to show that each attempt fails and logs anew, which gives the two lines counted
  // below.
  EXPECT_EQ(PlatformNative::getProductName(), std::nullopt);
  EXPECT_EQ(PlatformNative::getProductName(), std::nullopt);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "-1 getProductName error "), 2u);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, sdk::kApplicationNativeClass), 2u);
}

TEST_F(NativeAccessTest, EachConfirmButtonClickedOnTheLibrarysThreadReachesOnlyItsOwnTaskOnTheMainThread) {
  struct Ran {
    std::vector<std::string> tasks;
    std::vector<std::thread::id> threads;
  } ran;
  // The name is copied into the task, because the parameter is gone by the time the button is
  // clicked; ran is shared by reference and outlives the tasks.
  auto task = [&ran](std::string name) {
    return [&ran, name] {
      ran.tasks.push_back(name);
      ran.threads.push_back(std::this_thread::get_id());
    };
  };
  DialogManager::showConfirm("Quit?", "Leave the game", "Yes", task("confirm"), "No", task("cancel"));
  DialogManager::showMessage("Note", "Saved", "OK", task("ok"));
  const auto dialogs = lib->Dialogs();
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0].kind, sdk::Dialog::Kind::Confirm);
  EXPECT_EQ(dialogs[0].title, "Quit?");
  EXPECT_EQ(dialogs[0].labels, (std::vector<sdk::NullableString>{"Yes", "No"}));
  // Each button has a listener of its own, which is what keeps yes and no apart.
  EXPECT_NE(dialogs[0].listeners[0], dialogs[0].listeners[1]);
  EXPECT_EQ(dialogs[1].labels, (std::vector<sdk::NullableString>{"OK"}));

  struct Case {
    std::size_t dialog, button;
    const char* task;
  };
  // The clicks come in another order than the buttons were given, so a task picked by order of
  // creation would show up as a wrong name.
  const Case cases[] = {{0, 1, "cancel"}, {0, 0, "confirm"}, {1, 0, "ok"}};
  for (const Case& c : cases) {
    ran.tasks.clear();
    lib->Click(c.dialog, c.button);
    // Waits until the library's thread has delivered the click; without it the empty check could
    // pass merely because the click was still on its way.
    lib->WaitIdle();
    EXPECT_TRUE(ran.tasks.empty()) << "a foreign click waits for the next frame";
    Frame();
    EXPECT_EQ(ran.tasks, std::vector<std::string>{c.task});
  }
  for (std::thread::id t : ran.threads) EXPECT_EQ(t, std::this_thread::get_id());
  EXPECT_TRUE(lib->ListenerErrors().empty());
}

TEST_F(NativeAccessTest, AClickOnTheMainThreadRunsAtOnceAndAButtonWithoutATaskDoesNothing) {
  int clicks = 0;
  DialogManager::showMessage("t", "m", "OK", [&] { ++clicks; });
  // The cancel task adds 10, so if it ran by mistake the count would read 11 instead of 1.
  DialogManager::showConfirm("t", "m", "Yes", nullptr, "No", [&] { clicks += 10; });
  // This click is made on the calling thread, here the main one, so the task has run by the time
  // it returns.
  EXPECT_TRUE(lib->ClickNow(0, 0));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(lib->ClickNow(1, 0));  // confirm has no task
  // The same button again from the library's thread: a missing task must do no harm on the queued
  // path either.
  lib->Click(1, 0);
  lib->WaitIdle();
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error), 0u);
}

TEST_F(NativeAccessTest, APickDeliversTheTextsOfItsObjectsWithNullKept) {
  std::vector<std::pair<NullableString, NullableString>> picks;
  ImagePicker::PickListener listener([&](NullableString a, NullableString b) { picks.emplace_back(a, b); });
  // The Java side object behind the listener, through which the test calls onPick as the library
  // would.
  const Platform::Java::JRef target = listener.AsObject().Target();
  const auto path = std::make_shared<Platform::Java::JObject>("java.io.File");
  // From another thread, as the library's picker reports.
  std::thread picker([&] {
    // The first pick passes a file object and a null reference, the second two plain strings, so
    // both kinds of argument are covered.
    target->Invoke("onPick", {Platform::Java::JValue(path), Platform::Java::JValue(Platform::Java::JRef())},
                   Platform::Java::Type::Void);
    target->Invoke(
        "onPick",
        {Platform::Java::JValue(NullableString("/a.png")), Platform::Java::JValue(NullableString("/b.png"))},
        Platform::Java::Type::Void);
  });
  // Both calls have returned after the join, and since they came from another thread the picks
  // wait for the next frame.
  picker.join();
  EXPECT_TRUE(picks.empty());
  Frame();
  ASSERT_EQ(picks.size(), 2u);
  // The object's text is not fixed, so the expected value is taken from the same object and only
  // its start is checked.
  const auto text = std::get<NullableString>(path->Invoke("toString", {}, Platform::Java::Type::String));
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->rfind("java.io.File@", 0), 0u);
  EXPECT_EQ(picks[0].first, text);
  // A null reference arrives as no value, not as a text that says null.
  EXPECT_EQ(picks[0].second, std::nullopt);
  EXPECT_EQ(picks[1], std::make_pair(NullableString("/a.png"), NullableString("/b.png")));
}

}  // namespace
}  // namespace Velmora
