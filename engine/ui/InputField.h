#pragma once
// Text input fields: the text a user types into a UI object.
//
// Typed characters arrive through ProcessTyped, a string of UTF-8 text as the platform's
// text input delivers it. Each character in turn:
//   - a backspace ('\b') removes the last character;
//   - a line end ('\n' or '\r') ends the edit: onEndEdit with the text;
//   - any other character is dropped when the field already holds characterLimit
//     characters (0: no limit); otherwise onValidateInput, when set, is asked with the
//     text so far, the index the character goes to and the character's UTF-16 code,
//     and the character it returns is added instead (0: the character is refused).
//     Characters beyond the 16-bit range are added without asking.
// Every change of the text raises onValueChanged with the new text, once per typed
// character that changed it. Setting the text applies the limit but not the
// validator. The field shows its text in its text component, when it has one.
// Lengths and indices count characters (code points), not bytes. Main thread only.

#include <string>

#include "engine/core/Delegate.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvents.h"

namespace Engine {

class InputField : public UIBehaviour {
 public:
  // Decides what a typed character becomes: (text so far, index, character) → the
  // character to add, 0 to refuse it.
  using CharacterValidator =
      Delegate<"Engine.InputField.CharacterValidator", char16_t(std::string, int, char16_t)>;

  InputField() = default;
  InputField(const InputField& other);

  // Registers "InputField" by name, with "text", "characterLimit" and
  // "textComponent" as template fields.
  static void RegisterComponentType();

  const std::string& text() const { return text_; }
  // Sets the text (cut to the limit); raises onValueChanged when it changed.
  void SetText(const std::string& value);
  // The same without raising onValueChanged.
  void SetTextWithoutNotify(const std::string& value);

  int characterLimit() const { return characterLimit_; }
  // A lower limit cuts the text (raising onValueChanged); 0 or less: no limit.
  void SetCharacterLimit(int limit);

  Text* textComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Text* label);

  // Types `typed` into the field, character by character (see above).
  void ProcessTyped(const std::string& typed);
  // Ends the edit: onEndEdit with the text.
  void EndEdit();

  Events::UIEvent_string onValueChanged;
  Events::UIEvent_string onEndEdit;
  CharacterValidator onValidateInput;

  void RemapReferences(const RefRemap& map) override { textComponent_ = map.Remap(textComponent_); }

 private:
  // Applies the limit, stores the text and shows it; true when it changed.
  bool Store(const std::string& value);
  void Show();

  std::string text_;
  int characterLimit_ = 0;
  Ref<Text> textComponent_;
};

}  // namespace Engine
