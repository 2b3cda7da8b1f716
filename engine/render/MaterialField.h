#pragma once
// The template form of a material field: a material of the same bundle,
// {"asset": "short name"}, or null for none. A reference that finds no material is
// refused naming it. Include next to engine/core/ComponentFields.h.

#include <memory>
#include <stdexcept>

#include "engine/core/ComponentFields.h"
#include "engine/render/Material.h"

namespace Engine {

template <>
struct FieldCodec<std::shared_ptr<Material>> {
  static void Read(const nlohmann::json& j, std::shared_ptr<Material>& out, const FieldContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string())
      detail::FieldKindError("a material {\"asset\": name}", j);
    if (ctx.checkOnly) return;
    auto* m = dynamic_cast<Material*>(ctx.resolve ? ctx.resolve(j) : nullptr);
    if (!m) throw std::runtime_error("no material '" + j["asset"].get<std::string>() + "' in the bundle");
    out = m->shared_from_this();
  }
  static nlohmann::json Write(const std::shared_ptr<Material>& m) {
    return m ? nlohmann::json{{"asset", m->Name()}} : nlohmann::json();
  }
};

}  // namespace Engine
