/*
 * Turns LuaValues into Lua stack values and back, and names them for logs. Pushing visits the
 * variant, and engine objects go through PushEngineObject, which looks up the Lua class in a
 * process-wide table keyed by exact C++ type and filled by RegisterPushClass. Reading is not the
 * mirror image of pushing: numbers come back as doubles, and whatever is not nil, a boolean, a
 * number or a string comes back as a LuaRef.
 */
#include "shell/lua/LuaValue.h"

#include <typeindex>
#include <unordered_map>

#include "engine/core/ComponentRegistry.h"

namespace Game {

// Three alternatives can be nil: the empty variant, a handle whose object is gone, and a reference
// that holds nothing. The answer for an object can therefore change from false to true while the
// value itself stays untouched.
bool LuaValue::IsNil() const {
  if (std::holds_alternative<std::monostate>(v)) return true;
  if (auto* o = std::get_if<Engine::Ref<Engine::Object>>(&v)) return !*o;
  if (auto* r = std::get_if<Lua::LuaRef>(&v)) return r->IsNone();
  return false;
}

// The nil test has to come first: the branches below dereference the object handle and use the
// reference's state, which needs a live object and a held reference. ToString relies on the same
// order.
std::string LuaValue::TypeName() const {
  if (IsNil()) return "null";
  if (std::holds_alternative<bool>(v)) return "Boolean";
  if (std::holds_alternative<int>(v)) return "Int32";
  if (std::holds_alternative<double>(v)) return "Double";
  if (std::holds_alternative<std::string>(v)) return "String";
  if (auto* o = std::get_if<Engine::Ref<Engine::Object>>(&v)) {
    if (dynamic_cast<Engine::GameObject*>(o->Get())) return "GameObject";
    if (auto* c = dynamic_cast<Engine::Component*>(o->Get())) {
      const std::string n = Engine::ComponentRegistry::NameOf(*c);
      return n.empty() ? "Component" : n;
    }
    return "Object";
  }
  const Lua::LuaRef& r = std::get<Lua::LuaRef>(v);
  lua_State* L = r.State()->L();
  // The kind of a referenced value can only be asked of a stack slot, so it is pushed, inspected
  // and popped again, leaving the stack as it was.
  r.Push(L);
  const int t = lua_type(L, -1);
  lua_pop(L, 1);
  return t == LUA_TTABLE ? "LuaTable" : t == LUA_TFUNCTION ? "LuaFunction" : "LuaValue";
}

std::string LuaValue::ToString() const {
  if (IsNil()) return "";
  if (auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";
  if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
  // std::to_string prints six decimals, so 3 read from Lua, which is a double, logs as "3.000000",
  // while an int 3 logs as "3".
  if (auto* d = std::get_if<double>(&v)) return std::to_string(*d);
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* o = std::get_if<Engine::Ref<Engine::Object>>(&v)) return (*o)->Name() + " (" + TypeName() + ")";
  return TypeName();
}

}  // namespace Game

namespace Lua {
namespace {

struct PushClass {
  const ClassInfo* cls;
  PushAdjust adjust;
};
std::unordered_map<std::type_index, PushClass>& PushClasses() {
  static std::unordered_map<std::type_index, PushClass> classes;
  return classes;
}

}  // namespace

void RegisterPushClass(const std::type_info& type, const ClassInfo* cls, PushAdjust adjust) {
  // Registering a type again replaces its earlier entry.
  PushClasses()[std::type_index(type)] = PushClass{cls, adjust};
}

void PushEngineObject(lua_State* L, Engine::Object* o) {
  if (Engine::IsNull(o)) {
    lua_pushnil(L);
    return;
  }
  // The box holds a pointer of its class's own type.
  auto& classes = PushClasses();
  // typeid gives the object's dynamic type and the match is exact: a class derived from a
  // registered one is not found here and falls through to the GameObject, Component or Object
  // class below.
  auto it = classes.find(std::type_index(typeid(*o)));
  if (it != classes.end()) {
    PushObject(L, it->second.adjust(o), it->second.cls, &o->Life());
  } else if (auto* go = dynamic_cast<Engine::GameObject*>(o)) {
    PushObject(L, go, ClassOf<Engine::GameObject>(), &o->Life());
  } else if (auto* c = dynamic_cast<Engine::Component*>(o)) {
    PushObject(L, c, ClassOf<Engine::Component>(), &o->Life());
  } else {
    PushObject(L, o, ClassOf<Engine::Object>(), &o->Life());
  }
}

Game::LuaValue Stack<Game::LuaValue>::To(lua_State* L, int i) {
  switch (lua_type(L, i)) {
    case LUA_TNIL:
    case LUA_TNONE:
      return {};
    case LUA_TBOOLEAN:
      return Game::LuaValue(lua_toboolean(L, i) != 0);
    case LUA_TNUMBER:
      return Game::LuaValue(static_cast<double>(lua_tonumber(L, i)));
    case LUA_TSTRING:
      return Game::LuaValue(Stack<std::string>::To(L, i));
    default:
      break;
  }
  // Tables, functions, userdata and the like stay in Lua and are held by reference. Without a
  // LuaState for L there is nothing to hold the reference, and the value reads as nil.
  LuaState* s = LuaState::From(L);
  if (!s) return {};
  return Game::LuaValue(LuaRef::Adopt(s->MakeRef(i)));
}

void Stack<Game::LuaValue>::Push(lua_State* L, const Game::LuaValue& value) {
  // The last branch takes LuaRef, the one alternative left. Strings go out with their size, so
  // embedded zero bytes survive, and a destroyed object becomes nil in PushEngineObject.
  std::visit(
      [L](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, std::monostate>)
          lua_pushnil(L);
        else if constexpr (std::is_same_v<X, bool>)
          lua_pushboolean(L, x ? 1 : 0);
        else if constexpr (std::is_same_v<X, int> || std::is_same_v<X, double>)
          lua_pushnumber(L, static_cast<lua_Number>(x));
        else if constexpr (std::is_same_v<X, std::string>)
          lua_pushlstring(L, x.data(), x.size());
        else if constexpr (std::is_same_v<X, Engine::Ref<Engine::Object>>)
          PushEngineObject(L, x.Get());
        else
          x.Push(L);
      },
      value.v);
}

}  // namespace Lua
