#include "binding/callbacks/DelegateFactory.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "binding/callbacks/CallbackTypes.h"

namespace {
template <class Fn>
void RegisterOne(const char* fullName) {
  Lua::ClassInfo* c = Lua::ClassOf<Fn>();
  // Each line names its own type: a second name for one type would let a callback of
  // one pass where the other is asked for.
  if (c->name && std::strcmp(c->name, fullName) != 0)
    throw std::logic_error(std::string("callback type ") + fullName + " is already registered as " + c->name);
  c->name = fullName;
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
