#pragma once
// Template forms of the layout settings: a padding is an object of "left", "right",
// "top" and "bottom"; a child alignment is its number or its name (TextAnchorFields.h).
// Included by the .cpp files that register layout components.

#include "engine/core/ComponentFields.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextAnchorFields.h"

template <>
struct Engine::RecordFields<Engine::RectOffset> {
  static constexpr auto members = std::tuple{Engine::RecordMember{"left", &Engine::RectOffset::left},
                                             Engine::RecordMember{"right", &Engine::RectOffset::right},
                                             Engine::RecordMember{"top", &Engine::RectOffset::top},
                                             Engine::RecordMember{"bottom", &Engine::RectOffset::bottom}};
};
