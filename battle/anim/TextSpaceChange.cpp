/*
 * Listens to the label on the same object and rewrites its text when it holds spaces.
 */
#include "battle/anim/TextSpaceChange.h"

#include "engine/core/GameObject.h"

namespace Game {

void TextSpaceChange::Awake() {
  Engine::Text* text = GetComponent<Engine::Text>();
  if (!text) return;
  text_ = Engine::Ref<Engine::Text>(text);
  token_ = text->RegisterDirtyVerticesCallback([this] { OnTextChanged(); });
}

void TextSpaceChange::OnDestroy() {
  if (Engine::Text* text = text_.Get()) text->UnregisterDirtyVerticesCallback(token_);
  text_.Reset();
}

void TextSpaceChange::OnTextChanged() {
  Engine::Text* text = text_.Get();
  if (!text || text->text().find(' ') == std::string::npos) return;
  std::string changed;
  // In UTF-8 a no-break space takes two bytes, so eight spare bytes cover eight spaces.
  changed.reserve(text->text().size() + 8);
  for (char c : text->text()) {
    if (c == ' ')
      changed += kNoBreakSpace;
    else
      changed += c;
  }
  // Counted first, because SetText notifies this method again before returning.
  ++changes_;
  text->SetText(std::move(changed));
}

}  // namespace Game
