/*
 * Gathers the strings that must match the shader sources and the way from them to the engine.
 * Property names go through ShaderPropertyIds::Get to become ids, whereas the KW_ names are
 * keywords and go to the engine as strings. ShaderParamHandler combines lookup and global write in
 * one call, while code that writes to a material fetches the id itself.
 */
#pragma once
// Shader property names as the kit uses them: ShaderPropertyIds turns a name into the
// engine's property id once and keeps it; ShaderPropertyName is the kit's table of
// property and keyword names; ShaderParamHandler sets global shader values by name.
// Main thread only.

#include <array>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Object.h"

namespace Orlith {

class ShaderPropertyIds {
 public:
  // The engine's id of `name`, computed the first time the name is seen.
  static int Get(std::string_view name);
};

// The strings reach the engine unchecked, so a misspelt one compiles and simply matches nothing in
// a shader.
struct ShaderPropertyName {
  // This and the next two are the usual built-in light and ambient variables, hence without the
  // kit's ORL_ prefix.
  static constexpr std::string_view WORLD_SPACE_LIGHT_POS0 = "_WorldSpaceLightPos0";
  static constexpr std::string_view LIGHT_COLOR0 = "_LightColor0";
  static constexpr std::string_view AMBIENT_COLOR = "glstate_lightmodel_ambient";
  static constexpr std::string_view SCENE_TOP_LIGHT_WORLD2PROJECTOR_MATRIX =
      "ORL_SceneTopLightWorld2ProjectorMatrix";
  static constexpr std::string_view SCENE_TOP_LIGHT_INTENSITY = "ORL_SceneTopLightIntensity";
  static constexpr std::string_view SCENE_TOP_LIGHT_POWER = "ORL_SceneTopLightPower";
  static constexpr std::string_view KW_ALPHA_CUTOUT = "ORL_ALPHA_CUTOUT";
  static constexpr std::string_view KW_ENABLE_EMISSION = "ORL_EMISSION_ON";
  static constexpr std::string_view KW_ENABLE_NORMAL_MAP = "ORL_NORMAL_MAP_ON";
  static constexpr std::string_view KW_NORMAL_MAP_USE_SCALE = "ORL_NORMAL_MAP_USE_SCALE";
  static constexpr std::string_view KW_ENABLE_SPECULAR = "ORL_SPECULAR_ON";
  static constexpr std::string_view KW_SPECULAR_USE_COLOR = "ORL_SPECULAR_USE_COLOR";
  static constexpr std::string_view KW_ENABLE_TOP_LIGHT = "ORL_TOP_LIGHT_ON";
  static constexpr std::string_view REFLECTION_CUBEMAP_CUSTOM = "_ReflectionCubemap";
  // This and the next one hold the same strings as sceneCubemapPropertyName and
  // characterCubemapPropertyName in QualitySetting; a rename has to cover both places.
  static constexpr std::string_view REFLECTION_CUBEMAP_GLOBAL0 = "ORL_GReflectionCubemap0";
  static constexpr std::string_view REFLECTION_CUBEMAP_GLOBAL1 = "ORL_GReflectionCubemap1";
  // The reflection keywords spell CUBMAP where the properties spell Cubemap. The text is passed on
  // as it is, so the spelling belongs to the contract with the shaders.
  static constexpr std::string_view KW_REFLECTION_CUBEMAP_CUSTOM = "ORL_CUSTOM_REFL_CUBMAP";
  static constexpr std::string_view KW_REFLECTION_CUBEMAP_GLOBAL0 = "ORL_GLOBAL_REFL_CUBMAP0";
  static constexpr std::string_view KW_REFLECTION_CUBEMAP_GLOBAL1 = "ORL_GLOBAL_REFL_CUBMAP1";
  static constexpr std::string_view KW_REFLECTION_USE_FRESNEL = "ORL_REFL_USE_FRESNEL";
  static constexpr std::string_view KW_REFLECTION_USE_COLOR = "ORL_REFL_USE_COLOR";
  static constexpr std::string_view KW_BUMPMASKTEX_HALFUV = "ORL_BUMPMASKTEX_HALFUV";
  static constexpr std::string_view KW_MASK_ALPHA_SPECULAR = "ORL_MASK_ALPHA_SPECULAR";
  static constexpr std::string_view KW_SHADOW_ON = "ORL_SHADOW_ON";
  static constexpr std::string_view KW_RECEIVE_SHADOW = "ORL_RECEIVE_SHADOW";
  // The _G names are global values, written by ShadowDepthSampleCamera; their counterparts without
  // _G are set on the material of a single ShadowCasterQuad. The strings differ by the G after
  // ORL_, so both maps can be bound at the same time.
  static constexpr std::string_view SHADOW_VIEW_PROJECTIOIN_MATRIX_G = "ORL_GShadowViewProjectionMatrix";
  static constexpr std::string_view SHADOW_MAP_G = "ORL_GShadowMap";
  static constexpr std::string_view SHADOW_STRENGTH_G = "ORL_GShadowStrength";
  static constexpr std::string_view SHADOW_SOFT_CLIP_G = "ORL_GShadowSoftClip";
  static constexpr std::string_view KW_SHADOW_MIX_ON = "ORL_SHADOW_MIX_ON";
  static constexpr std::string_view SHADOW_VIEW_PROJECTIOIN_MATRIX = "ORL_ShadowViewProjectionMatrix";
  static constexpr std::string_view SHADOW_MAP = "ORL_ShadowMap";
  static constexpr std::string_view SHADOW_STRENGTH = "ORL_ShadowStrength";
  static constexpr std::string_view SHADOW_SOFT_CLIP = "ORL_ShadowSoftClip";
  static constexpr std::string_view ADDITION_LIGHT_COLOR_PREFIX = "ORL_GAdditionLightColor";
  static constexpr std::string_view ADDITION_LIGHT_DIR_PREFIX = "ORL_GAdditionLightDir";
  static constexpr std::string_view KW_ADDITION_LIGHT_PREFIX = "ORL_ADDITION_LIGHT";

  // The prefixes followed by the digits 0 to 3.
  static constexpr std::array<std::string_view, 4> ADDITION_LIGHT_COLORS = {
      "ORL_GAdditionLightColor0", "ORL_GAdditionLightColor1", "ORL_GAdditionLightColor2",
      "ORL_GAdditionLightColor3"};
  // Entry i has to equal its prefix followed by i, since the getters switch to the prefix for an
  // index outside the table.
  static constexpr std::array<std::string_view, 4> ADDITION_LIGHT_DIRS = {
      "ORL_GAdditionLightDir0", "ORL_GAdditionLightDir1", "ORL_GAdditionLightDir2", "ORL_GAdditionLightDir3"};
  static constexpr std::array<std::string_view, 4> KW_ADDITION_LIGHTS = {
      "ORL_ADDITION_LIGHT0", "ORL_ADDITION_LIGHT1", "ORL_ADDITION_LIGHT2", "ORL_ADDITION_LIGHT3"};
  // Follows the keyword table, so it is 4 now. Another light needs an entry in all three tables
  // and the wider array size in Indexed as well.
  static constexpr int MaxAdditionLightCount = static_cast<int>(KW_ADDITION_LIGHTS.size());

  // The pre-built name for 0 to 3, else the prefix followed by the decimal index.
  static std::string GetAdditionLightColor(int i);
  static std::string GetAdditionLightDir(int i);
  static std::string GetAdditionLightKeyworld(int i);
};

// Global values are shared by the shaders that read the name without a value of their own; a
// property block stays limited to its renderer.
class ShaderParamHandler {
 public:
  static void SetGlobalFloat(std::string_view name, float v);
  static void SetGlobalColor(std::string_view name, const Engine::Color& c);
  static void SetGlobalVector(std::string_view name, const glm::vec4& v);
  static void SetGlobalMatrix(std::string_view name, const glm::mat4& m);
  static void SetGlobalTexture(std::string_view name, Engine::Object* texture);
  // Enables or disables a global keyword.
  static void EnableKeyword(std::string_view keyword, bool enable);
};

}  // namespace Orlith
