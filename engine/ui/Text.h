#pragma once
// Text labels: a graphic that draws a string. The stand-in keeps the string; changing
// it marks the vertices dirty so the canvas rebuilds the label. Main thread only.

#include <string>
#include <utility>

#include "engine/ui/Graphic.h"

namespace Engine {

class Text : public Graphic {
 public:
  Text() = default;
  Text(const Text& other) = default;

  // Registers "Text" with its "text" field for templates.
  static void RegisterComponentType();

  const std::string& text() const { return text_; }
  void SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    SetVerticesDirty();
  }

  std::string text_;
};

}  // namespace Engine
