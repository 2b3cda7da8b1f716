#pragma once
// The template fields of text labels: the names of the layout enumerations and the
// fields every kind of label registers. Include it in the .cpp that registers a kind of
// label (it brings the field codecs).

#include "engine/core/ComponentFields.h"
#include "engine/ui/Text.h"

namespace Engine {

template <>
struct EnumNames<TextAnchor> {
  static constexpr std::pair<const char*, TextAnchor> names[] = {
      {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
      {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
      {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
      {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
      {"LowerRight", TextAnchor::LowerRight}};
};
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

template <class Builder>
void Text::AddTextFields(Builder& builder) {
  builder.Field("text", &Text::text_)
      .Field("fontSize", &Text::fontSize_)
      .Field("fontStyle", &Text::fontStyle_)
      .Field("lineSpacing", &Text::lineSpacing_)
      .Field("richText", &Text::richText_)
      .Field("alignment", &Text::alignment_)
      .Field("alignByGeometry", &Text::alignByGeometry_)
      .Field("horizontalOverflow", &Text::horizontalOverflow_)
      .Field("verticalOverflow", &Text::verticalOverflow_)
      .Field("color", &Text::color_)
      .Field("raycastTarget", &Text::raycastTarget_);
}

}  // namespace Engine
