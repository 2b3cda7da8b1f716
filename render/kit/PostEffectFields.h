#pragma once
// The names of the bloom's selectors, for every field that holds one (the effect's own
// and a quality tier's bloom): "Middle" for 1. Include next to
// engine/core/ComponentFields.h wherever such a field is read.

#include <utility>

#include "engine/core/ComponentFields.h"
#include "render/kit/PostEffects.h"

namespace Engine {

template <>
struct EnumNames<Orlith::PostEffectBloom::DownSampleQuality> {
  using E = Orlith::PostEffectBloom::DownSampleQuality;
  static constexpr std::pair<const char*, E> names[] = {
      {"Low", E::Low}, {"Middle", E::Middle}, {"High", E::High}};
};

template <>
struct EnumNames<Orlith::PostEffectBloom::BlurQuality> {
  using E = Orlith::PostEffectBloom::BlurQuality;
  static constexpr std::pair<const char*, E> names[] = {{"Low", E::Low}, {"High", E::High}};
};

}  // namespace Engine
