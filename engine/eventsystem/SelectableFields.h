/*
 * Specialises the lookup templates EnumNames and RecordFields for the enums and structs that
 * selectables are set up with. The enum tables pair a string with an enumerator and the record
 * tables pair a string with a pointer to member, so generic code can name, read and write a
 * setting without knowing its struct. The tables are constexpr, so nothing has to run before they
 * can be used, but a specialisation must be visible where its type is first used with the
 * template.
 */
#pragma once
// The field codecs of the selectable settings, for content: what a registration of a
// selectable kind needs (see Selectable::AddSelectableFields).

#include "engine/core/ComponentFields.h"
#include "engine/eventsystem/Selectable.h"

namespace Engine {

template <>
struct EnumNames<Selectable::Transition> {
  // The strings repeat the enumerator names; an enumerator without a pair here cannot be looked up
  // through this table in either direction.
  static constexpr std::pair<const char*, Selectable::Transition> names[] = {
      {"None", Selectable::Transition::None},
      {"ColorTint", Selectable::Transition::ColorTint},
      {"SpriteSwap", Selectable::Transition::SpriteSwap},
      {"Animation", Selectable::Transition::Animation}};
};

template <>
struct EnumNames<Toggle::ToggleTransition> {
  static constexpr std::pair<const char*, Toggle::ToggleTransition> names[] = {
      {"None", Toggle::ToggleTransition::None}, {"Fade", Toggle::ToggleTransition::Fade}};
};

template <>
struct RecordFields<ColorBlock> {
  // A tuple rather than an array, because a member pointer's type may differ from entry to entry.
  static constexpr auto members = std::tuple{RecordMember{"normalColor", &ColorBlock::normalColor},
                                             RecordMember{"highlightedColor", &ColorBlock::highlightedColor},
                                             RecordMember{"pressedColor", &ColorBlock::pressedColor},
                                             RecordMember{"selectedColor", &ColorBlock::selectedColor},
                                             RecordMember{"disabledColor", &ColorBlock::disabledColor},
                                             RecordMember{"colorMultiplier", &ColorBlock::colorMultiplier},
                                             RecordMember{"fadeDuration", &ColorBlock::fadeDuration}};
};

template <>
struct RecordFields<SpriteState> {
  // The normal state has no entry here, unlike in the colour and trigger tables.
  static constexpr auto members =
      std::tuple{RecordMember{"highlightedSprite", &SpriteState::highlightedSprite},
                 RecordMember{"pressedSprite", &SpriteState::pressedSprite},
                 RecordMember{"selectedSprite", &SpriteState::selectedSprite},
                 RecordMember{"disabledSprite", &SpriteState::disabledSprite}};
};

template <>
struct RecordFields<AnimationTriggers> {
  static constexpr auto members =
      std::tuple{RecordMember{"normalTrigger", &AnimationTriggers::normalTrigger},
                 RecordMember{"highlightedTrigger", &AnimationTriggers::highlightedTrigger},
                 RecordMember{"pressedTrigger", &AnimationTriggers::pressedTrigger},
                 RecordMember{"selectedTrigger", &AnimationTriggers::selectedTrigger},
                 RecordMember{"disabledTrigger", &AnimationTriggers::disabledTrigger}};
};

}  // namespace Engine
