#include "binding/callbacks/DelegateFactory.h"

#include "binding/callbacks/CallbackTypes.h"

namespace {
template <class Fn>
void RegisterOne(const char* fullName) {
  Lua::ClassInfo* c = Lua::ClassOf<Fn>();
  if (!c->name) c->name = fullName;  // a later line with the same signature is an alias
  Lua::RegisterCallbackType(c);
}
}  // namespace

void DelegateFactory::Init() { Register(); }

void DelegateFactory::Register() {
  Lua::ClearCallbackTypes();
#define VELMORA_LUA_CALLBACK(module, name, Type) RegisterOne<Type>(module "." name);
#include "binding/callbacks/CallbackList.inc"
#undef VELMORA_LUA_CALLBACK
}

std::size_t DelegateFactory::Count() { return Lua::CallbackTypeCount(); }

int DelegateFactory::ArgumentError(lua_State* L, int pos, const char* expected) {
  {
    const std::string text = Lua::TypeError(expected, luaL_typename(L, pos));
    lua_pushlstring(L, text.data(), text.size());
  }
  return luaL_argerror(L, pos, lua_tostring(L, -1));
}
