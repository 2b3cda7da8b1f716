/*
 * Converts scene table entries between JSON and their struct; reading changes only the fields
 * whose keys are present, while writing puts out all four.
 */
#include "shell/scene/SceneResMap.h"

#include "framework/core/SerializableDictionaryCodec.h"

namespace Engine {

void FieldCodec<Game::SceneResMap::Data>::Read(const nlohmann::json& j, Game::SceneResMap::Data& out,
                                               const FieldContext& ctx) {
  if (!j.is_object()) return;
  if (auto v = j.find("main"); v != j.end()) FieldCodec<std::string>::Read(*v, out.main, ctx);
  if (auto v = j.find("important"); v != j.end())
    FieldCodec<std::vector<std::string>>::Read(*v, out.important, ctx);
  if (auto v = j.find("unimportant"); v != j.end())
    FieldCodec<std::vector<std::string>>::Read(*v, out.unimportant, ctx);
  if (auto v = j.find("editor"); v != j.end()) FieldCodec<std::string>::Read(*v, out.editor, ctx);
}

nlohmann::json FieldCodec<Game::SceneResMap::Data>::Write(const Game::SceneResMap::Data& d) {
  return {{"main", d.main}, {"important", d.important}, {"unimportant", d.unimportant}, {"editor", d.editor}};
}

// The header declares this instantiation extern, so users of the codec link against this one, the
// only place that needs the dictionary codec's include.
template struct FieldCodec<Game::SceneResMap::DataDic>;

}  // namespace Engine
