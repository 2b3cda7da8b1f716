// The languages of the voice-chat SDK's speech to text.
#include "binding/glue/Glue.h"
#include "platform/parlo/NimbrelVoice.h"

using Nimbrel::Parlo::Language;

// clang-format off
VELMORA_LUA_WRAPPER(Nimbrel_Parlo_LanguageWrap,
  Lua::Enum<Language, "Nimbrel.Parlo.Language",
    Lua::EnumValue<"China", Language::China>,
    Lua::EnumValue<"Korean", Language::Korean>,
    Lua::EnumValue<"English", Language::English>,
    Lua::EnumValue<"Japanese", Language::Japanese>>)
// clang-format on
