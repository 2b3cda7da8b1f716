/*
 * Swaps a label's text for its translation in Awake, with the label's current text as the lookup
 * key, so text and context must be set before it runs.
 */
#include "framework/i18n/TextI18N.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "framework/i18n/I18N.h"

namespace Velmora {

void TextI18N::RegisterComponentType() {
  Engine::ComponentRegistry::Register<TextI18N>("Velmora.TextI18N").Field("context", &TextI18N::context_);
}

void TextI18N::Awake() {
  Engine::Text* label = GetComponent<Engine::Text>();
  label_ = label;
  if (label == nullptr) return;
  label->SetText(I18N::GetParticularString(context_, label->text()));
}

}  // namespace Velmora
