#pragma once
// Template forms of the layout settings: a padding is an object of "left", "right",
// "top" and "bottom"; a child alignment is its number or its name ("MiddleCenter").
// Included by the .cpp files that register layout components.

#include "engine/core/ComponentFields.h"
#include "engine/ui/Layout.h"

template <>
struct Engine::RecordFields<Engine::RectOffset> {
  static constexpr auto members = std::tuple{Engine::RecordMember{"left", &Engine::RectOffset::left},
                                             Engine::RecordMember{"right", &Engine::RectOffset::right},
                                             Engine::RecordMember{"top", &Engine::RectOffset::top},
                                             Engine::RecordMember{"bottom", &Engine::RectOffset::bottom}};
};

template <>
struct Engine::EnumNames<Engine::TextAnchor> {
  static constexpr std::pair<const char*, Engine::TextAnchor> names[] = {
      {"UpperLeft", Engine::TextAnchor::UpperLeft},       {"UpperCenter", Engine::TextAnchor::UpperCenter},
      {"UpperRight", Engine::TextAnchor::UpperRight},     {"MiddleLeft", Engine::TextAnchor::MiddleLeft},
      {"MiddleCenter", Engine::TextAnchor::MiddleCenter}, {"MiddleRight", Engine::TextAnchor::MiddleRight},
      {"LowerLeft", Engine::TextAnchor::LowerLeft},       {"LowerCenter", Engine::TextAnchor::LowerCenter},
      {"LowerRight", Engine::TextAnchor::LowerRight}};
};
