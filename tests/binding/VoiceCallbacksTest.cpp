// The voice-chat SDK's twenty handler types as the scripts use them: made by their
// constructors (by module path, and from the engine's class table with a self table),
// added to the engine object's events, raised by the SDK's poll with the operation's
// results, and removed again by the same value.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "device/voice/ParloAgent.h"
#include "platform/parlo/ParloStandIn.h"
#include "tests/support/TempPersistentData.h"
#include "tests/support/lua/LuaBindingTest.h"

namespace {

using Nimbrel::Parlo::EventCode;
using Platform::Parlo::StandIn;
using ::testing::HasSubstr;

class VoiceCallbacksTest : public Lua::Testing::LuaBindingTest {
 protected:
  void SetUp() override {
    LuaBindingTest::SetUp();
    StandIn::Get().Reset();
    Game::ParloAgent::ResetState();
    // These globals serve the later snippets: E is the engine object, and C, L and V shorten the
    // enum tables that the expected values name. The function same compares lists element by
    // element, nested ones included, so {{3, 1}, 2} equals another table with the same contents,
    // which == would deny. The function show only words the failure messages.
    Run(R"(
      E = Game.ParloAgent.Inst
      C, L, V = Nimbrel.Parlo.CompleteCode, Nimbrel.Parlo.SpeechLanguage, Nimbrel.Parlo.EventCode
      function same(a, b)
        if type(a) ~= 'table' or type(b) ~= 'table' then return a == b end
        if #a ~= #b then return false end
        for i = 1, #a do if not same(a[i], b[i]) then return false end end
        return true
      end
      function show(t)
        if type(t) ~= 'table' then return tostring(t) end
        local parts = {}
        for i = 1, #t do parts[i] = show(t[i]) end
        return '{' .. table.concat(parts, ', ') .. '}'
      end
    )");
  }
  void TearDown() override {
    StandIn::Get().Reset();
    Game::ParloAgent::ResetState();
    LuaBindingTest::TearDown();
  }
  // The fixture owns this directory, so it outlives the test body and TearDown, and the paths
  // built from it stay usable for the whole test.
  TestSupport::TempPersistentData dir;
};

struct Row {
  const char* handler;
  const char* event;
  const char* setup;                     // Lua run before subscribing (its events are polled away)
  const char* call;                      // Lua that makes the SDK report
  // Rows that need no report pass nullptr, which leaves the function empty and false in the tests
  // before each call.
  std::function<void(StandIn&)> report;  // or a report of the SDK's own
  // Kept as Lua source and evaluated during the comparison, so it can name C, L, V, REC and DOWN.
  const char* expected;                  // the handler's arguments, as a Lua list
};

TEST_F(VoiceCallbacksTest, EveryHandlerTypeReachesItsEvent) {
  const std::string rec = dir / "stream.dat";
  const std::string down = dir / "down.dat";
  // The rows are fixed text, so the two temporary paths reach them as Lua globals, which both the
  // calls and the expected lists use.
  Run("REC, DOWN = '" + rec + "', '" + down + "'");
  const Row rows[] = {
      {"JoinRoomCompleteEventHandler", "OnJoinRoomCompleteEvent", "", "E:JoinTeamRoom('r1', 1000)", nullptr,
       "{C.JoinRoomSucc, 'r1', 0}"},
      {"QuitRoomCompleteEventHandler", "OnQuitRoomCompleteEvent", "E:JoinTeamRoom('r1', 1000)",
       "E:QuitRoom('r1', 1000)", nullptr, "{C.QuitRoomSucc, 'r1', 0}"},
      {"MemberVoiceEventHandler", "OnMemberVoiceEvent", "", "",
       [](StandIn& s) {
         // Two member pairs arrive flattened into one list, followed by the number of pairs: {3,
         // 1} and {5, 0} become {3, 1, 5, 0} and 2.
         s.MembersTalk("r1", {{3, 1}, {5, 0}});
       },
       "{{3, 1, 5, 0}, 2}"},
      {"ApplyMessageKeyCompleteEventHandler", "OnApplyMessageKeyCompleteEvent", "", "E:ApplyMessageKey(500)",
       nullptr, "{C.MessageKeyAppliedSucc}"},
      {"UploadReccordFileCompleteEventHandler", "OnUploadReccordFileCompleteEvent", "",
       "E:UploadRecordedFile('a.dat', 100)", nullptr, "{C.UploadRecordDone, 'a.dat', 'file-1'}"},
      {"DownloadRecordFileCompleteEventHandler", "OnDownloadRecordFileCompleteEvent", "",
       "E:DownloadRecordedFile('file-9', DOWN, 100)", nullptr, "{C.DownloadRecordDone, DOWN, 'file-9'}"},
      {"PlayRecordFilCompleteEventHandler", "OnPlayRecordFilCompleteEvent", "", "E:PlayRecordedFile('p.dat')",
       nullptr, "{C.PlayRecordDone, 'p.dat'}"},
      {"SpeechToTextEventHandler", "OnSpeechToTextEvent", "",
       "E:SpeechToText('file-2', Nimbrel.Parlo.Language.English, 100)", nullptr,
       "{C.STTSucc, 'file-2', 'stand-in transcript'}"},
      {"StreamSpeechToTextEventHandler", "OnStreamSpeechToTextEvent", "",
       "E:SetMode(2); E:StartRecording(REC); E:StopRecording()", nullptr,
       "{C.STTSucc, 0, 'stand-in transcript', REC}"},
      {"StatusUpdateEventHandler", "OnStatusUpdateEvent", "E:JoinTeamRoom('r1', 1000)", "",
       [](StandIn& s) { s.DropRoom("r1"); }, "{C.RoomOffline, 'r1', 0}"},
      {"ChangeRoleCompleteEventHandler", "OnChangeRoleCompleteEvent", "E:JoinTeamRoom('r1', 1000)",
       "E:ChangeRole(2, 'r1')", nullptr, "{C.RoleChangeSucc, 'r1', 0, 2}"},
      {"RoomMemberVoiceEventHandler", "OnRoomMemberVoiceEvent", "", "",
       [](StandIn& s) {
         // The same kind of report as in the OnMemberVoiceEvent row, seen through the other event:
         // here the room, the member and its value come as three separate arguments.
         s.MembersTalk("r1", {{7, 1}});
       },
       "{'r1', 7, 1}"},
      {"EventUpdateEventHandler", "OnEventUpdateEvent", "", "",
       [](StandIn& s) { s.AudioEvent(EventCode::AudioInterrupt, "call"); }, "{V.AudioInterrupt, 'call'}"},
      {"MuteSwitchResultHandler", "OnMuteSwitchResult", "", "E:CheckDeviceMuteState()",
       [](StandIn& s) { s.muteSwitchOn = true; }, "{1}"},
      {"ReportPlayerHandler", "OnReportPlayerEvent", "", "E:ReportPlayer({'p1', 'p2'}, 100)", nullptr,
       "{C.ReportSucc, 'p1,p2'}"},
      {"SaveRecFileIndexEventHandler", "OnSaveRecFileIndexEvent", "", "",
       [](StandIn& s) { s.IndexFile("file-3", 4); }, "{C.SaveRecFileIndexSucc, 'file-3', 4}"},
      {"RoomMemberChangedCompleteHandler", "OnRoomMemberChangedEvent", "", "",
       [](StandIn& s) { s.MemberChanged("r1", 8, "open-8", true); }, "{C.MemberJoined, 'r1', 8, 'open-8'}"},
      {"SpeechTranslateHandler", "OnSpeechTranslateEvent", "", "E:SpeechTranslate('file-4', L.zh, L.en, 100)",
       nullptr, "{C.TranslateSucc, 'stand-in transcript', 'stand-in translation', 'translated-file-4', 1}"},
      {"RSTSHandler", "OnRSTSEvent", "", "E:SpeechToSpeech('file-5', L.zh, L.ja, 100)", nullptr,
       "{C.TranslateSucc, L.zh, L.ja, 'stand-in transcript', 'stand-in translation', 'translated-file-5', "
       "1}"},
      {"EnableTranslateHandler", "OnEnableTranslateEvent", "E:JoinTeamRoom('r1', 1000)",
       "E:EnableTranslate('r1', true, L.en)", nullptr, "{C.TranslateSucc, 'r1', true}"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.handler);
    // Each row starts from an empty SDK, so rooms joined and events queued by the row before
    // cannot leak into this one.
    StandIn::Get().Reset();
    StandIn& sdk = StandIn::Get();
    const std::string name = row.handler;
    Run(std::string("EV = '") + row.event + "'");
    // Polling here, before anything is subscribed, uses up the events of the setup. The quit-room
    // row, for instance, has to join first, and only the quit should be left to report.
    Run(std::string(row.setup) + "\nE:Poll()");
    // One by module path, one from the engine's class table with a self table.
    std::string subscribe = "plain, owner = nil, {}\n";
    // Made without a self table, this handler receives the event's arguments alone, and they land
    // in the global plain.
    subscribe +=
        "byModule = Nimbrel.Parlo.INimbrelVoiceEngine." + name + "(function(...) plain = {...} end)\n";
    // With owner as the second constructor argument, the handler gets owner as its first parameter
    // and stores the remaining arguments in owner.got. Both handlers must therefore see the same
    // list.
    subscribe += "byClass = getmetatable(E)." + name + "(function(self, ...) self.got = {...} end, owner)\n";
    // Reading the event, adding to it and assigning the result back is the Lua form of +=. The
    // event is indexed by the name in EV, so one snippet serves every row.
    subscribe += "E[EV] = E[EV] + byModule\nE[EV] = E[EV] + byClass";
    Run(subscribe);
    // The pattern keeps the leading letters, digits and dots of the printed value, which is the
    // type name, and drops what follows it. Both ways of construction must give the same type.
    EXPECT_EQ(Eval<std::string>("tostring(byModule):match('^[%w%.]+')"),
              "Nimbrel.Parlo.INimbrelVoiceEngine." + name);
    EXPECT_EQ(Eval<std::string>("tostring(byClass):match('^[%w%.]+')"),
              "Nimbrel.Parlo.INimbrelVoiceEngine." + name);
    auto raise = [&] {
      // The report runs before the call because a row may have both: the mute-switch row first
      // sets muteSwitchOn, and then CheckDeviceMuteState asks for it.
      if (row.report) row.report(sdk);
      Run(std::string(row.call) + "\nE:Poll()");
    };
    raise();
    const std::string expected = row.expected;
    EXPECT_TRUE(Eval<bool>("same(plain, " + expected + ")")) << Eval<std::string>("show(plain)");
    EXPECT_TRUE(Eval<bool>("same(owner.got, " + expected + ")")) << Eval<std::string>("show(owner.got)");
    // Removing by the same value leaves the other subscriber alone.
    Run("plain, owner.got = nil, nil\nE[EV] = E[EV] - byModule");
    if (row.report) row.report(sdk);
    // The setup is repeated because the first raise may have undone it, as when the quit-room row
    // has left r1. Only arrival is checked this time, not the arguments.
    Run(std::string(row.setup) + "\n" + row.call + "\nE:Poll()");
    EXPECT_TRUE(Eval<bool>("plain == nil"));
    EXPECT_TRUE(Eval<bool>("owner.got ~= nil"));
  }
}

TEST_F(VoiceCallbacksTest, EventsTakeFunctionsAndOnlyTheirOwnType) {
  // Rooms a and b are joined while f is subscribed and are recorded as a:0 and b:1. Room c is
  // joined after the removal, so it must add no third entry.
  Run(R"(
    seen = {}
    function f(code, room, member) seen[#seen + 1] = room .. ':' .. member end
    E.OnJoinRoomCompleteEvent = E.OnJoinRoomCompleteEvent + f
    E:JoinTeamRoom('a', 100); E:JoinTeamRoom('b', 100); E:Poll()
    E.OnJoinRoomCompleteEvent = E.OnJoinRoomCompleteEvent - Nimbrel.Parlo.INimbrelVoiceEngine.JoinRoomCompleteEventHandler(f)
    E:JoinTeamRoom('c', 100); E:Poll()
  )");
  // A plain function and a value made from it are one subscriber.
  EXPECT_EQ(Eval<std::string>("table.concat(seen, ',')"), "a:0,b:1");
  // Same signature, other type: quit-room handlers are no join-room handlers.
  EXPECT_THAT(Error("E.OnJoinRoomCompleteEvent = E.OnJoinRoomCompleteEvent + "
                    "Nimbrel.Parlo.INimbrelVoiceEngine.QuitRoomCompleteEventHandler(f)"),
              HasSubstr("Nimbrel.Parlo.INimbrelVoiceEngine.JoinRoomCompleteEventHandler expected"));
  // A value that is neither a function nor a handler is refused when it is added, not later when
  // the event is raised.
  EXPECT_THAT(Error("E.OnJoinRoomCompleteEvent = E.OnJoinRoomCompleteEvent + 5"),
              HasSubstr("expected, got number"));
  // An event cannot be set to a bare function. Scripts have to go through + or -, which keeps the
  // subscribers of others in place.
  EXPECT_THAT(Error("E.OnJoinRoomCompleteEvent = f"), HasSubstr("can only appear on the left hand side"));
  // Operations on a room not joined fail with the SDK's code and report nothing.
  EXPECT_EQ(Eval<Nimbrel::Parlo::ErrorNo>("E:ChangeRole(1, 'nowhere')"),
            Nimbrel::Parlo::ErrorNo::ParamInvalid);
  // The polls above have emptied the queue, so any event counted here would come from the refused
  // ChangeRole.
  EXPECT_EQ(StandIn::Get().PendingEvents(), 0u);
}

}  // namespace
