#include "render/effects/ComponentTypes.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/ExtraFieldCodecs.h"
#include "engine/render/MaterialField.h"
#include "framework/pools/UnreferenceAssetsFieldCodec.h"
#include "render/effects/CameraEnvLighting.h"
#include "render/effects/CustomCulling.h"
#include "render/effects/DayAndNight.h"
#include "render/effects/EffectControl.h"
#include "render/effects/Footprints.h"
#include "render/effects/MaterialTextureRestore.h"
#include "render/effects/MeshGhost.h"
#include "render/effects/RenderTextureQuality.h"
#include "render/effects/RendererEffect.h"
#include "render/effects/RendererMaterial.h"
#include "render/effects/ShaderPropertyType.h"
#include "render/effects/ShowRenderLMParam.h"
#include "render/effects/VelmoraRenderer.h"

namespace Engine {

template <>
struct RecordFields<Game::MaterialTextureRestore::MatTex> {
  static constexpr auto members =
      std::tuple{RecordMember{"propertyName", &Game::MaterialTextureRestore::MatTex::propertyName},
                 RecordMember{"texture", &Game::MaterialTextureRestore::MatTex::texture}};
};

template <>
struct RecordFields<Game::MaterialTextureRestore::Data> {
  static constexpr auto members =
      std::tuple{RecordMember{"mat", &Game::MaterialTextureRestore::Data::mat},
                 RecordMember{"textures", &Game::MaterialTextureRestore::Data::textures}};
};

template <>
struct EnumNames<Game::ShaderPropertyType::Type> {
  using Type = Game::ShaderPropertyType::Type;
  static constexpr std::pair<const char*, Type> names[] = {
      {"None", Type::None}, {"Float", Type::Float}, {"Texture", Type::Texture}, {"Vector", Type::Vector}};
};

// The property-type data asset inline: an object from property name to its type
// ({"_Color": "Vector"}); null for none.
template <>
struct FieldCodec<std::shared_ptr<Game::ShaderPropertyType::ShaderPropertyTypeData>> {
  using Data = Game::ShaderPropertyType::ShaderPropertyTypeData;
  static void Read(const nlohmann::json& j, std::shared_ptr<Data>& out, const FieldContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    if (!j.is_object()) detail::FieldKindError("an object of property names and types", j);
    auto read = std::make_shared<Data>();
    for (auto it = j.begin(); it != j.end(); ++it) {
      Game::ShaderPropertyType::Type type{};
      try {
        FieldCodec<Game::ShaderPropertyType::Type>::Read(*it, type, ctx);
      } catch (const std::exception& bad) {
        throw std::runtime_error("property '" + it.key() + "': " + bad.what());
      }
      read->types[it.key()] = type;
    }
    out = std::move(read);
  }
  static nlohmann::json Write(const std::shared_ptr<Data>& d) {
    if (!d) return nullptr;
    nlohmann::json o = nlohmann::json::object();
    for (const auto& [name, type] : d->types) o[name] = static_cast<int>(type);
    return o;
  }
};

}  // namespace Engine

namespace Game {

void RegisterEffectComponentTypes() {
  RegisterDayAndNightTypes();
  MeshGhost::RegisterComponentType();
  Velmora::EffectControl::RegisterComponentType();
  Velmora::Footprints::RegisterComponentType();
  Velmora::CameraEnvLighting::RegisterComponentType();
  Engine::ComponentRegistry::Register<Duskmere::CullingCamera>("Duskmere.CullingCamera");
  Engine::ComponentRegistry::Register<MaterialTextureRestore>("Game.MaterialTextureRestore")
      .Field("matsConfigs", &MaterialTextureRestore::matsConfigs);
  Engine::ComponentRegistry::Register<RenderTextureQualityConfig>("Game.RenderTextureQualityConfig")
      .Field("renderTextureQualitySetting", &RenderTextureQualityConfig::renderTextureQualitySetting);
  Engine::ComponentRegistry::Register<RenderTextureQualitySetting>("Game.RenderTextureQualitySetting")
      .Field("ambientColor", &RenderTextureQualitySetting::ambientColor)
      .Field("Sun", &RenderTextureQualitySetting::Sun)
      .Field("additionLights", &RenderTextureQualitySetting::additionLights);
  Engine::ComponentRegistry::Register<RendererEffect>("Game.RendererEffect");
  Engine::ComponentRegistry::Register<RendererMaterial>("Game.RendererMaterial");
  Engine::ComponentRegistry::Register<ShaderPropertyType>("Game.ShaderPropertyType")
      .Field("data", &ShaderPropertyType::data);
  Engine::ComponentRegistry::Register<Showcase::ShowRenderLMParam>("Showcase.ShowRenderLMParam");
  Velmora::VelmoraRenderer::RegisterComponentType();
}

}  // namespace Game
