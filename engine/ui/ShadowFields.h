#pragma once
// The template fields every kind of shadow registers. Include it in the .cpp that
// registers a kind of shadow (it brings the field codecs).

#include "engine/core/ComponentFields.h"

namespace Engine {

// Kind is Shadow (a template parameter so this header needs no more than its forward
// declaration); Builder is the registration of Shadow or of a kind of it.
template <class Kind, class Builder>
void AddShadowFields(Builder& builder) {
  builder.Field("effectColor", &Kind::effectColor_)
      .Field("effectDistance", &Kind::effectDistance_)
      .Field("useGraphicAlpha", &Kind::useGraphicAlpha_);
}

}  // namespace Engine
