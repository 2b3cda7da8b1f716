#pragma once
// Translates the UI label on its object once, when the component is created: the
// label's text becomes its translation in the component's context. Later catalogue
// changes do not reach labels already translated. Main thread only.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Velmora {

class TextI18N : public Engine::Component {
 public:
  // Registers "Velmora.TextI18N" with its "context" field for templates and scenes.
  static void RegisterComponentType();

  const std::string& Context() const { return context_; }
  // Read when the translator is created.
  void SetContext(std::string context) { context_ = std::move(context); }
  // The label it translated; null before creation or without a label.
  Engine::Text* Label() const { return label_.Get(); }

  void Awake() override;

 private:
  std::string context_;
  Engine::Ref<Engine::Text> label_;
};

}  // namespace Velmora
