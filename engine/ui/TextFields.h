#pragma once
// The template fields of text labels: the names of the layout enumerations and the
// fields every kind of label registers. Include it in the .cpp that registers a kind of
// label (it brings the field codecs).

#include "engine/core/ComponentFields.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextAnchorFields.h"
#include "engine/ui/TextGenerator.h"

namespace Engine {

class Text;

template <>
struct EnumNames<FontStyle> {
  static constexpr std::pair<const char*, FontStyle> names[] = {{"Normal", FontStyle::Normal},
                                                                {"Bold", FontStyle::Bold},
                                                                {"Italic", FontStyle::Italic},
                                                                {"BoldAndItalic", FontStyle::BoldAndItalic}};
};
template <>
struct EnumNames<HorizontalWrapMode> {
  static constexpr std::pair<const char*, HorizontalWrapMode> names[] = {
      {"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}};
};
template <>
struct EnumNames<VerticalWrapMode> {
  static constexpr std::pair<const char*, VerticalWrapMode> names[] = {
      {"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}};
};

// Label is Text (a template parameter so this header needs no more than its forward
// declaration); Builder is the registration of Text or of a kind of it.
template <class Label, class Builder>
void AddTextFields(Builder& builder) {
  builder.Field("text", &Label::text_)
      .Field("fontSize", &Label::fontSize_)
      .Field("fontStyle", &Label::fontStyle_)
      .Field("lineSpacing", &Label::lineSpacing_)
      .Field("richText", &Label::richText_)
      .Field("alignment", &Label::alignment_)
      .Field("alignByGeometry", &Label::alignByGeometry_)
      .Field("horizontalOverflow", &Label::horizontalOverflow_)
      .Field("verticalOverflow", &Label::verticalOverflow_)
      .Field("color", &Label::color_)
      .Field("raycastTarget", &Label::raycastTarget_);
}

}  // namespace Engine
