/*
 * Edits a UTF-8 string one code point at a time and mirrors it into a label. Whole-text changes go
 * through Store, which applies the limit and reports whether anything changed; typed characters
 * edit the text directly in ProcessTyped. On both paths the label is updated before onValueChanged
 * is raised, so listeners find the two in step. The helpers step by the length Decode reports,
 * which is at least 1 even for malformed bytes, so their loops always advance.
 */
#include "engine/ui/InputField.h"

#include <cstddef>
#include <cstdint>

#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"

namespace Engine {

namespace {

// The code point starting at s[i] and its length in bytes; length 1 and no code point
// (-1) for a byte that starts no valid sequence.
std::int32_t Decode(const std::string& s, std::size_t i, std::size_t* length) {
  const auto byte = [&s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  std::size_t n = 0;
  std::int32_t cp = 0;
  if (b < 0x80) {
    *length = 1;
    return b;
  }
  if ((b & 0xE0) == 0xC0) {
    n = 2;
    cp = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    n = 3;
    cp = b & 0x0F;
  } else if ((b & 0xF8) == 0xF0) {
    n = 4;
    cp = b & 0x07;
  } else {
    *length = 1;
    return -1;
  }
  // A sequence cut off by the end of the string is rejected before its missing bytes are read.
  if (i + n > s.size()) {
    *length = 1;
    return -1;
  }
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      *length = 1;
      return -1;
    }
    // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  *length = n;
  return cp;
}

// The reverse of Decode: 0x20AC becomes E2 82 AC. The caller must pass a code point that is not
// negative.
void Encode(std::int32_t cp, std::string& out) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// The number of characters in `s` (each byte that starts no valid sequence counts as one).
int CountCharacters(const std::string& s) {
  int count = 0;
  for (std::size_t i = 0, n = 0; i < s.size(); i += n) {
    Decode(s, i, &n);
    ++count;
  }
  return count;
}

// The first `limit` characters of `s`.
std::string FirstCharacters(const std::string& s, int limit) {
  std::size_t i = 0;
  for (std::size_t n = 0; limit > 0 && i < s.size(); i += n, --limit) Decode(s, i, &n);
  // The cut falls between characters, so a multi-byte one is kept whole or left out.
  return s.substr(0, i);
}

// `s` without its last character.
void DropLast(std::string& s) {
  // The walk back ends with i - 1 at the last byte that is not a continuation. For the bytes 61 C3
  // A9 that is index 1, where a two-byte sequence reaches the end, so the text is cut to 61.
  std::size_t i = s.size();
  while (i > 0 && (static_cast<unsigned char>(s[i - 1]) & 0xC0) == 0x80) --i;
  if (i == 0) {
    s.clear();
    return;
  }
  std::size_t n = 0;
  // A lone continuation byte (or a cut sequence) goes by itself.
  if (Decode(s, i - 1, &n) >= 0 && i - 1 + n == s.size())
    s.resize(i - 1);
  else
    s.pop_back();
}

}  // namespace

// Listeners and the validator are not copied; the copy starts with default ones.
InputField::InputField(const InputField& other)
    : UIBehaviour(other),
      text_(other.text_),
      characterLimit_(other.characterLimit_),
      textComponent_(other.textComponent_) {}

void InputField::RegisterComponentType() {
  ComponentRegistry::Register<InputField>("InputField")
      .Field("text", &InputField::text_)
      .Field("characterLimit", &InputField::characterLimit_)
      .Field("textComponent", &InputField::textComponent_);
}

bool InputField::Store(const std::string& value) {
  // A separate string is built first because value may be text_ itself, as in SetCharacterLimit.
  std::string next = characterLimit_ > 0 ? FirstCharacters(value, characterLimit_) : value;
  if (next == text_) return false;
  text_ = std::move(next);
  Show();
  return true;
}

void InputField::Show() {
  if (Text* label = textComponent_.Get()) label->SetText(text_);
}

void InputField::SetText(const std::string& value) {
  if (Store(value)) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& value) { Store(value); }

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit > 0 ? limit : 0;
  // Runs the stored text through the new limit: "hello" with a limit of 3 becomes "hel" and raises
  // one event, while a higher limit raises none.
  if (Store(text_)) onValueChanged.Invoke(text_);
}

void InputField::SetTextComponent(Text* label) {
  textComponent_ = Ref<Text>(label);
  Show();
}

void InputField::ProcessTyped(const std::string& typed) {
  for (std::size_t i = 0, n = 0; i < typed.size(); i += n) {
    std::int32_t c = Decode(typed, i, &n);
    if (c < 0) continue;  // not text
    if (c == '\b') {
      // Nothing to remove means no event.
      if (text_.empty()) continue;
      DropLast(text_);
      Show();
      onValueChanged.Invoke(text_);
      continue;
    }
    // Typing goes on after a line end: "ab\ncd" raises onEndEdit with "ab", then adds c and d.
    if (c == '\n' || c == '\r') {
      EndEdit();
      continue;
    }
    // Counted afresh for each character, since listeners may have changed the text. A full field
    // skips the character without asking the validator.
    const int length = CountCharacters(text_);
    if (characterLimit_ > 0 && length >= characterLimit_) continue;
    if (c < 0x10000 && onValidateInput) {
      const CharacterValidator validate = onValidateInput;  // the validator may replace itself
      c = validate(text_, length, static_cast<char16_t>(c));
      // A lone surrogate half is no character of its own.
      if (c == 0 || (c >= 0xD800 && c <= 0xDFFF)) continue;
    }
    // The validator's answer is added as it is, so a line end returned by it becomes text and does
    // not end the edit.
    Encode(c, text_);
    Show();
    onValueChanged.Invoke(text_);
  }
}

void InputField::EndEdit() { onEndEdit.Invoke(text_); }

}  // namespace Engine
