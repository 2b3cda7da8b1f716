#pragma once
// The template form of a lazy asset reference: its asset key (a text, empty for
// none), as the application's loader takes it. Nothing is loaded when the field is
// read. Include next to engine/core/ComponentFields.h.

#include <string>

#include "engine/core/ComponentFields.h"
#include "framework/pools/UnreferenceAssetsField.h"

namespace Engine {

template <class T>
struct FieldCodec<Orlith::UnreferenceAssetsField<T>> {
  static void Read(const nlohmann::json& j, Orlith::UnreferenceAssetsField<T>& out, const FieldContext&) {
    if (j.is_null()) {
      out.SetAssetKey({});
      return;
    }
    if (!j.is_string()) detail::FieldKindError("an asset key", j);
    out.SetAssetKey(j.get<std::string>());
  }
  static nlohmann::json Write(const Orlith::UnreferenceAssetsField<T>& f) { return f.AssetKey(); }
};

}  // namespace Engine
