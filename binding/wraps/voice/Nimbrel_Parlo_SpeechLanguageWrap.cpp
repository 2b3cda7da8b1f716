// The languages of the voice-chat SDK's speech translation.
#include "binding/glue/Glue.h"
#include "platform/parlo/NimbrelVoice.h"

using Nimbrel::Parlo::SpeechLanguage;

// clang-format off
VELMORA_LUA_WRAPPER(Nimbrel_Parlo_SpeechLanguageWrap,
  Lua::Enum<SpeechLanguage, "Nimbrel.Parlo.SpeechLanguage",
    Lua::EnumValue<"zh", SpeechLanguage::zh>,
    Lua::EnumValue<"en", SpeechLanguage::en>,
    Lua::EnumValue<"ja", SpeechLanguage::ja>,
    Lua::EnumValue<"ko", SpeechLanguage::ko>>)
// clang-format on
