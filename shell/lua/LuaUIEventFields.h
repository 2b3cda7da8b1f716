#pragma once
// The template field form of a Lua UI event's receiver, {"luaBehaviour": <object
// reference>, "funcName": "..."}, for every kind that registers "onEventData" (the
// kinds of other libraries too). Include only in a .cpp that registers such a field.

#include <string>

#include "engine/core/ComponentFields.h"
#include "shell/lua/LuaUIEvent.h"

namespace Engine {
template <>
struct FieldCodec<Game::LuaUIEvent::Data> {
  static void Read(const nlohmann::json& j, Game::LuaUIEvent::Data& d, const FieldContext& ctx) {
    if (!j.is_object()) return;
    if (j.contains("luaBehaviour"))
      FieldCodec<Ref<Game::LuaComponent>>::Read(j["luaBehaviour"], d.luaBehaviour, ctx);
    if (j.contains("funcName") && j["funcName"].is_string()) d.funcName = j["funcName"].get<std::string>();
  }
  static nlohmann::json Write(const Game::LuaUIEvent::Data& d) {
    return {{"luaBehaviour", FieldCodec<Ref<Game::LuaComponent>>::Write(d.luaBehaviour)},
            {"funcName", d.funcName}};
  }
};
}  // namespace Engine
