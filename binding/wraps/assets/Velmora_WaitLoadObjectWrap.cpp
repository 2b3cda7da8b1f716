// The handle of an object load, as the script keeps it.
#include "binding/glue/Glue.h"
#include "binding/wraps/assets/AssetsLua.h"

using namespace AssetsLua;

// clang-format off
VELMORA_LUA_WRAPPER(Velmora_WaitLoadObjectWrap,
  Lua::Class<ObjectHandle, void, "Velmora.WaitLoadObject",
    Lua::Fn<"GetObject", +[](ObjectHandle& h) { return h->GetObject(); }>,
    Lua::Fn<"IsDone", +[](ObjectHandle& h) { return h->IsDone(); }>,
    Lua::Var<"keepWaiting", +[](ObjectHandle& h) { return h->keepWaiting(); }>,
    Lua::Var<"Error", +[](ObjectHandle& h) { return h->Error(); }>>)
// clang-format on
