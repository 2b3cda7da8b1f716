// Asset ids as the scripts see them: values of a bundle name and an asset name.
#include "binding/glue/Glue.h"
#include "binding/wraps/assets/AssetsLua.h"

using Velmora::AssetID;

// clang-format off
VELMORA_LUA_WRAPPER(Velmora_AssetIDWrap,
  Lua::Class<AssetID, void, "Velmora.AssetID",
    Lua::New<+[](std::string bundle, std::string asset) { return AssetID(std::move(bundle), std::move(asset)); }>,
    Lua::Fn<"IsEmpty", &AssetID::IsEmpty>,
    Lua::Fn<"ToString", &AssetID::ToString>,
    Lua::Fn<"__tostring", +[](AssetID& id) { return id.ToString(); }>,
    Lua::Fn<"Equals", +[](AssetID& id, AssetID other) { return id.Equals(other); }>,
    Lua::Fn<"__eq", +[](AssetID& id, AssetID other) { return id.Equals(other); }>,
    Lua::Var<"BundleName", &AssetID::BundleName>,
    Lua::Var<"AssetName", &AssetID::AssetName>,
    Lua::Var<"Empty", +[] { return AssetID::Empty; }>>)
// clang-format on
