// Text input fields as the scripts see them: the text, its limit, the events and the
// per-character validator, with the validator's constructor.
#include "binding/callbacks/DelegateFactory.h"
#include "binding/callbacks/EngineUiCallbacks.h"
#include "binding/glue/Glue.h"

using Engine::InputField;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_InputFieldWrap,
  Lua::Class<InputField, Engine::Component, "Engine.InputField",
    Lua::Fn<"ProcessTyped", &InputField::ProcessTyped>,
    Lua::Fn<"EndEdit", &InputField::EndEdit>,
    Lua::Fn<"SetTextWithoutNotify", &InputField::SetTextWithoutNotify>,
    Lua::Var<"text", &InputField::text, &InputField::SetText>,
    Lua::Var<"characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit>,
    Lua::Var<"onValueChanged", &InputField::onValueChanged, Lua::kReadOnly>,
    Lua::Var<"onEndEdit", &InputField::onEndEdit, Lua::kReadOnly>,
    Lua::Var<"onValidateInput", &InputField::onValidateInput>,
    Lua::CallbackConstructor<"CharacterValidator", InputField::CharacterValidator>>)
// clang-format on
