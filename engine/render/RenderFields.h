#pragma once
// Field forms of the rendering stand-in's values. A shader: its name
// ("Orlith/PostEffectBloom"), found as the engine finds a built-in shader, or null for
// none (the component then finds its own); a name the engine does not know is refused
// naming it. An ambient mode by its name ("Trilight"). A box: {"center": [x, y, z],
// "extents": [x, y, z]} (half sizes). Include next to engine/core/ComponentFields.h.

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/ComponentFields.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

namespace Engine {

template <>
struct FieldCodec<Shader*> {
  static void Read(const nlohmann::json& j, Shader*& out, const FieldContext&) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) detail::FieldKindError("a shader's name", j);
    Shader* found = Shader::Find(j.get<std::string>());
    if (!found) throw std::runtime_error("there is no shader '" + j.get<std::string>() + "'");
    out = found;
  }
  static nlohmann::json Write(Shader* const& s) { return s ? nlohmann::json(s->Name()) : nlohmann::json(); }
};

template <>
struct EnumNames<AmbientMode> {
  static constexpr std::pair<const char*, AmbientMode> names[] = {{"Skybox", AmbientMode::Skybox},
                                                                  {"Trilight", AmbientMode::Trilight},
                                                                  {"Flat", AmbientMode::Flat},
                                                                  {"Custom", AmbientMode::Custom}};
};

template <>
struct RecordFields<Bounds> {
  static constexpr auto members =
      std::tuple{RecordMember{"center", &Bounds::center}, RecordMember{"extents", &Bounds::extents}};
};

}  // namespace Engine
