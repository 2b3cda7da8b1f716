#pragma once
// The template form of an alignment: its number or its name ("MiddleCenter"). Shared by
// the labels' and the layout groups' field registrations.

#include "engine/core/ComponentFields.h"
#include "engine/ui/TextAnchor.h"

template <>
struct Engine::EnumNames<Engine::TextAnchor> {
  static constexpr std::pair<const char*, Engine::TextAnchor> names[] = {
      {"UpperLeft", Engine::TextAnchor::UpperLeft},       {"UpperCenter", Engine::TextAnchor::UpperCenter},
      {"UpperRight", Engine::TextAnchor::UpperRight},     {"MiddleLeft", Engine::TextAnchor::MiddleLeft},
      {"MiddleCenter", Engine::TextAnchor::MiddleCenter}, {"MiddleRight", Engine::TextAnchor::MiddleRight},
      {"LowerLeft", Engine::TextAnchor::LowerLeft},       {"LowerCenter", Engine::TextAnchor::LowerCenter},
      {"LowerRight", Engine::TextAnchor::LowerRight}};
};
