// The crash-report agent as the scripts see it: a static class in the global table.
// RegisterLogCallback and RemoveLogCallback take a function or a LogCallbackDelegate
// value; removing with the same function (and self) removes what it added. The extras
// handler is a function returning a table of strings.
#include "binding/callbacks/CommonCallbacks.h"
#include "binding/callbacks/DelegateFactory.h"
#include "binding/glue/Glue.h"
#include "platform/faultra/FaultraAgent.h"

namespace {

// Register (op 1) or remove (op 2) the log callback at argument 1; nil does nothing.
template <int Op>
int LogCallbackOp(lua_State* L) {
  using D = FaultraAgent::LogCallbackDelegate;
  const int r = Lua::detail::Run(L, Op == 1 ? "RegisterLogCallback" : "RemoveLogCallback", [L]() -> int {
    if (!lua_isnil(L, 1) && !lua_isfunction(L, 1) && !Lua::Stack<D>::Box(L, 1))
      Lua::ThrowTypeError(L, 1, D::FullName());
    lua_settop(L, 1);
    Lua::detail::ApplyEventOp<D>(L, FaultraAgent::LogCallbackList(), Op);
    return 0;
  });
  return r >= 0 ? r : lua_error(L);
}

void SetExtras(Callbacks::System_Func_Dictionary_string_string handler) {
  FaultraAgent::SetLogCallbackExtrasHandler(std::move(handler));
}
}  // namespace

// clang-format off
VELMORA_LUA_WRAPPER(FaultraAgentWrap,
  Lua::StaticLib<"FaultraAgent",
    Lua::Fn<"InitWithAppId", &FaultraAgent::InitWithAppId>,
    Lua::Var<"IsInitialized", &FaultraAgent::IsInitialized>,
    Lua::Var<"AppId", +[]() { return FaultraAgent::AppId(); }>,
    Lua::Fn<"ReportException", &FaultraAgent::ReportException>,
    Lua::Fn<"ReportLog", &FaultraAgent::ReportLog>,
    Lua::RawFn<"RegisterLogCallback", &LogCallbackOp<1>, true>,
    Lua::RawFn<"RemoveLogCallback", &LogCallbackOp<2>, true>,
    Lua::Fn<"SetLogCallbackExtrasHandler", &SetExtras>,
    Lua::CallbackConstructor<"LogCallbackDelegate", FaultraAgent::LogCallbackDelegate>>)
// clang-format on
