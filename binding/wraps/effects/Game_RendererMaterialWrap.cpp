// A renderer's layered material stack.
#include "binding/glue/Glue.h"
#include "binding/wraps/engine/EngineLua.h"
#include "render/effects/RendererMaterial.h"

using Game::RendererMaterial;
using MaterialPtr = RendererMaterial::MaterialPtr;
using MaterialList = RendererMaterial::MaterialList;
using Names = std::vector<std::string>;

// clang-format off
VELMORA_LUA_WRAPPER(Game_RendererMaterialWrap,
  Lua::Class<RendererMaterial, Engine::Component, "Game.RendererMaterial",
    Lua::Fn<"Init", &RendererMaterial::Init>,
    Lua::Fn<"Add", +[](RendererMaterial& r, const MaterialPtr& m, int layer) { r.Add(m, layer, true); },
                   +[](RendererMaterial& r, const MaterialList& m, int layer) { r.Add(m, layer, true); },
                   Lua::Pick<void(const MaterialList&, int, bool)>(&RendererMaterial::Add),
                   Lua::Pick<void(const MaterialPtr&, int, bool)>(&RendererMaterial::Add)>,
    Lua::Fn<"Remove", &RendererMaterial::Remove>,
    Lua::Fn<"CopyPropertiesFromBase",
            Lua::Pick<void(const MaterialList&, const Names&)>(&RendererMaterial::CopyPropertiesFromBase),
            Lua::Pick<void(const MaterialPtr&, const Names&)>(&RendererMaterial::CopyPropertiesFromBase)>,
    Lua::Fn<"Revert", &RendererMaterial::Revert>>)
// clang-format on
