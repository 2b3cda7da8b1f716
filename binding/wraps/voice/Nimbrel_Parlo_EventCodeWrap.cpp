// The voice-chat SDK's event codes: what its EventUpdate event reports.
#include "binding/glue/Glue.h"
#include "platform/parlo/NimbrelVoice.h"

using Nimbrel::Parlo::EventCode;

// clang-format off
VELMORA_LUA_WRAPPER(Nimbrel_Parlo_EventCodeWrap,
  Lua::Enum<EventCode, "Nimbrel.Parlo.EventCode",
    Lua::EnumValue<"Unknown", EventCode::Unknown>,
    Lua::EnumValue<"AudioInterrupt", EventCode::AudioInterrupt>,
    Lua::EnumValue<"AudioRecoverd", EventCode::AudioRecoverd>>)
// clang-format on
