#pragma once
// The template form of an asset identifier: {"bundleName": "effect/e1001", "assetName": "e1001"}.
// Both parts are texts; a member left out keeps its value, any other member is refused.
// Include it in the .cpp that registers an identifier field (it brings the JSON reader).

#include <stdexcept>
#include <string>

#include "engine/core/ComponentFields.h"
#include "framework/assets/AssetID.h"

namespace Engine {

template <>
struct FieldCodec<Velmora::AssetID> {
  static void Read(const nlohmann::json& j, Velmora::AssetID& out, const FieldContext& ctx) {
    if (!j.is_object()) detail::FieldKindError("an object {\"bundleName\", \"assetName\"}", j);
    std::string bundle = out.BundleName();
    std::string asset = out.AssetName();
    for (auto it = j.begin(); it != j.end(); ++it) {
      std::string* part = it.key() == "bundleName" ? &bundle : it.key() == "assetName" ? &asset : nullptr;
      if (!part) throw std::runtime_error("there is no member '" + it.key() + "'");
      try {
        FieldCodec<std::string>::Read(*it, *part, ctx);
      } catch (const std::exception& bad) {
        throw std::runtime_error("member '" + it.key() + "': " + bad.what());
      }
    }
    out = Velmora::AssetID(std::move(bundle), std::move(asset));
  }
  static nlohmann::json Write(const Velmora::AssetID& id) {
    return {{"bundleName", id.BundleName()}, {"assetName", id.AssetName()}};
  }
};

}  // namespace Engine
