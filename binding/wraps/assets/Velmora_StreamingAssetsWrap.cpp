// The files packaged with the client, as the scripts see them.
#include "binding/glue/Glue.h"
#include "framework/assets/StreamingAssets.h"

// clang-format off
VELMORA_LUA_WRAPPER(Velmora_StreamingAssetsWrap,
  Lua::StaticLib<"Velmora.StreamingAssets",
    Lua::Fn<"ReadAllText", &Velmora::StreamingAssets::ReadAllText>,
    Lua::Fn<"ReadAllBytes", +[](std::string p) { return Velmora::StreamingAssets::ReadAllBytes(p); }>,
    Lua::Fn<"Existed", &Velmora::StreamingAssets::Existed>,
    Lua::Fn<"GetPhysicPath", &Velmora::StreamingAssets::GetPhysicPath>,
    Lua::Fn<"FindFileStartWith", &Velmora::StreamingAssets::FindFileStartWith>,
    Lua::Var<"FileByteOffset", &Velmora::StreamingAssets::FileByteOffset>>)
// clang-format on
