/*
 * Runs Lua snippets through the Velmora bindings and compares the results with what the native
 * library object in the fixture was told to reply. Calls go from script to binding to library and
 * return at once. Dialog clicks take the other way: the library reports them on its own thread,
 * they wait in the ToMainThread queue, and the next World::Step runs the Lua listener.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "device/channel/ToMainThread.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "platform/device/NativeAccessLibrary.h"
#include "tests/support/lua/LuaBindingTest.h"

namespace Velmora {
namespace {

using ::testing::HasSubstr;
namespace sdk = Platform::NativeAccess;

class LuaNativeAccessTest : public Lua::Testing::LuaBindingTest {
 protected:
  void SetUp() override {
    LuaBindingTest::SetUp();
    // The queue outlives a single test, so work left by an earlier one is dropped before the first
    // frame could run it.
    ToMainThread::DiscardPending();
    lib = std::make_unique<sdk::Library>();
    Frame();
  }
  void TearDown() override {
    // The listeners hold Lua functions: let them go while their state is still open.
    lib.reset();
    ToMainThread::DiscardPending();
    LuaBindingTest::TearDown();
  }
  static void Frame() { Engine::World::Step(0.02f); }
  std::unique_ptr<sdk::Library> lib;
};

TEST_F(LuaNativeAccessTest, AScriptReadsTheDeviceAndTheProductName) {
  sdk::Replies r;
  r.uniqueId = std::string("id-7");
  r.uuid = std::string("uuid-7");
  r.batteryLevel = 64;
  // An empty optional has to reach Lua as nil, not as an empty string.
  r.productName = std::nullopt;
  lib->SetReplies(r);
  Run(R"(
    local D = Velmora.DeviceTool
    got = { id = D.GetUniqueID(), uuid = D.GetUUID(), battery = D.GetBatteryLevel(),
            product = Velmora.PlatformNative.getProductName() }
  )");
  EXPECT_EQ(Eval<std::string>("got.id"), "id-7");
  EXPECT_EQ(Eval<std::string>("got.uuid"), "uuid-7");
  EXPECT_EQ(Eval<int>("got.battery"), 64);
  EXPECT_TRUE(Eval<bool>("got.product == nil"));
  // One argument too many is refused by the binding itself, and the message carries the argument
  // count.
  EXPECT_THAT(Error("Velmora.DeviceTool.GetBatteryLevel(1)"),
              HasSubstr("no overload for method takes '1' arguments"));

  lib.reset();  // without the library: logged, and nil
  // Clearing first makes the count below cover just this one call.
  Engine::Console::Clear();
  EXPECT_TRUE(Eval<bool>("Velmora.PlatformNative.getProductName() == nil"));
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "-1 getProductName error "), 1u);
}

TEST_F(LuaNativeAccessTest, DialogButtonsClickedOnTheLibrarysThreadCallTheirOwnLuaListenerOnTheMainThread) {
  Run(R"(
    clicked = {}
    Velmora.DialogManager.showConfirm("Quit?", "Leave now", "Yes",
      function() clicked[#clicked + 1] = "yes" end, "No",
      System.Action(function(self) clicked[#clicked + 1] = self.name end, { name = "no" }))
    Velmora.DialogManager.showMessage("Saved", "Your game is saved", "OK",
      function() clicked[#clicked + 1] = "ok" end)
  )");
  const auto dialogs = lib->Dialogs();
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0].labels, (std::vector<sdk::NullableString>{"Yes", "No"}));
  EXPECT_EQ(dialogs[1].message, "Your game is saved");
  // Dialog 0, button 1 is "No", the listener bound to a table, so self.name yields "no".
  lib->Click(0, 1);
  lib->WaitIdle();
  // The library's thread is already idle here, so a count of 0 means the click is queued and not
  // merely late.
  EXPECT_EQ(Eval<int>("#clicked"), 0);
  Frame();
  EXPECT_EQ(Eval<std::string>("table.concat(clicked, ',')"), "no");
  // The same dialog is clicked a second time: the first click must not have released its other
  // listener.
  lib->Click(0, 0);
  lib->Click(1, 0);
  lib->WaitIdle();
  Frame();
  EXPECT_EQ(Eval<std::string>("table.concat(clicked, ',')"), "no,yes,ok");
  EXPECT_THAT(Error(R"(Velmora.DialogManager.showMessage("t", "m", "OK"))"),
              HasSubstr("no overload for method takes '3' arguments"));
}

}  // namespace
}  // namespace Velmora
