// Quality tiers as templates author them. The tier configurations sit inline in the
// component's fields (their data assets included), lights are references inside the
// template tree:
//   {"type": "Orlith.Quality", "fields": {
//     "qualitySettingKeys": ["Low", "High"],
//     "qualitySettingValues": [{
//       "ambientLight": [r, g, b, a], "sun": "Lights/Sun", "characterSun": "Lights/Char",
//       "additionLights": [{"path": "Lights/Rim", "component": "Orlith.AdditionLight"}],
//       "scene": {"enableReflectionCubemap": false, "reflectionCubemap": "<key>",
//                 "enableTopLight": true, "topLightRange": 20, "topLightIntensity": 0.5,
//                 "topLightPower": 1},
//       "character": {"enableReflectionCubemap": false, "reflectionCubemap": "<key>"},
//       "bloom": {"downSampleQuality": 1, "downSampleMultiple": 4, "threshhold": 0.25,
//                 "intensity": 0, "blurQuality": 0, "blurSpread": 1, "blurIterations": 1}}],
//     "shadowSetting": {"direction": [x, y, z], "strength": 1},
//     "sceneSun": {"path": "Lights/Sun", "component": "Light"}}}
// A tier's light given by path alone is the Light (or AdditionLight) of that object.
// Members left out keep their defaults; a part left out (or null) is absent.
#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "render/kit/PostEffectFields.h"
#include "render/kit/Quality.h"

namespace {

using nlohmann::json;

// Reads one member through the codec of its type. A missing member leaves out untouched, which is
// how defaults survive; a member that is present but null still goes to the codec, so each type
// decides what null means.
template <class T>
void ReadMember(const json& j, const char* name, T& out, const Engine::FieldContext& ctx) {
  if (auto it = j.find(name); it != j.end()) Engine::FieldCodec<T>::Read(*it, out, ctx);
}

// Reads up to four channels as r, g, b, a over the fallback. With fallback (1, 1, 1, 1), [0.5,
// "x"] gives (0.5, 1, 1, 1): the text entry is skipped and the missing channels keep their
// fallback. Anything but an array returns the fallback whole, and entries past the fourth are
// ignored.
Engine::Color ReadColor(const json& j, Engine::Color fallback) {
  if (!j.is_array()) return fallback;
  float v[4] = {fallback.r, fallback.g, fallback.b, fallback.a};
  for (size_t i = 0; i < 4 && i < j.size(); ++i)
    if (j[i].is_number()) v[i] = j[i].get<float>();
  return {v[0], v[1], v[2], v[3]};
}

// A reference to a Light: the object's (or the named component's) light.
Engine::Ref<Engine::Light> ReadLight(const json& j, const Engine::FieldContext& ctx) {
  // Without a resolver, or for null, the reference stays empty; code that applies a tier tests
  // Get() before it touches the light.
  if (j.is_null() || !ctx.resolve) return {};
  Engine::Object* o = ctx.resolve(j);
  // A path alone resolves to the object, so its light is looked up here; a named component falls
  // through to the cast below, which gives null for another type.
  if (auto* go = dynamic_cast<Engine::GameObject*>(o)) return go->GetComponent<Engine::Light>();
  return dynamic_cast<Engine::Light*>(o);
}

Engine::Ref<Orlith::AdditionLight> ReadAdditionLight(const json& j, const Engine::FieldContext& ctx) {
  if (j.is_null() || !ctx.resolve) return {};
  Engine::Object* o = ctx.resolve(j);
  if (auto* go = dynamic_cast<Engine::GameObject*>(o)) return go->GetComponent<Orlith::AdditionLight>();
  return dynamic_cast<Orlith::AdditionLight*>(o);
}

// Writes the name of the light's object; an empty reference becomes null.
json LightName(const Engine::Component* c) { return c ? json(c->gameObject()->Name()) : json(); }

}  // namespace

namespace Engine {

// The scene part is rebuilt on each read instead of merged: anything but an object drops it, and
// an object starts from QualityScene's defaults. Values are stored straight into the public
// fields, so reading does not go through the setters that mark the part dirty.
template <>
struct FieldCodec<std::shared_ptr<Orlith::QualityScene>> {
  static void Read(const json& j, std::shared_ptr<Orlith::QualityScene>& out, const FieldContext& ctx) {
    if (!j.is_object()) {
      out.reset();
      return;
    }
    out = std::make_shared<Orlith::QualityScene>();
    ReadMember(j, "enableReflectionCubemap", out->enableReflectionCubemap, ctx);
    // The template holds the cube map as an asset key, so it is read as text first and then handed
    // to the field.
    std::string key;
    ReadMember(j, "reflectionCubemap", key, ctx);
    out->reflectionCubemap.SetAssetKey(key);
    ReadMember(j, "enableTopLight", out->enableTopLight, ctx);
    ReadMember(j, "topLightRange", out->topLightRange, ctx);
    ReadMember(j, "topLightIntensity", out->topLightIntensity, ctx);
    ReadMember(j, "topLightPower", out->topLightPower, ctx);
  }
  static json Write(const std::shared_ptr<Orlith::QualityScene>& s) {
    if (!s) return nullptr;
    return {{"enableReflectionCubemap", s->enableReflectionCubemap},
            {"reflectionCubemap", s->reflectionCubemap.AssetKey()},
            {"enableTopLight", s->enableTopLight},
            {"topLightRange", s->topLightRange},
            {"topLightIntensity", s->topLightIntensity},
            {"topLightPower", s->topLightPower}};
  }
};

// Same replace-or-drop rule as the scene part. A pointer left empty here makes
// ActiveCharacterSetting clear the global character cube map.
template <>
struct FieldCodec<std::shared_ptr<Orlith::QualityCharacter>> {
  static void Read(const json& j, std::shared_ptr<Orlith::QualityCharacter>& out, const FieldContext& ctx) {
    if (!j.is_object()) {
      out.reset();
      return;
    }
    out = std::make_shared<Orlith::QualityCharacter>();
    ReadMember(j, "enableReflectionCubemap", out->enableReflectionCubemap, ctx);
    std::string key;
    ReadMember(j, "reflectionCubemap", key, ctx);
    out->reflectionCubemap.SetAssetKey(key);
  }
  static json Write(const std::shared_ptr<Orlith::QualityCharacter>& c) {
    if (!c) return nullptr;
    return {{"enableReflectionCubemap", c->enableReflectionCubemap},
            {"reflectionCubemap", c->reflectionCubemap.AssetKey()}};
  }
};

// Null and an empty object differ here: without a bloom part ActiveBloomSetting disables the main
// camera's bloom, while an empty object turns the bloom on with the default values.
template <>
struct FieldCodec<std::shared_ptr<Orlith::QualityBloom>> {
  static void Read(const json& j, std::shared_ptr<Orlith::QualityBloom>& out, const FieldContext& ctx) {
    if (!j.is_object()) {
      out.reset();
      return;
    }
    out = std::make_shared<Orlith::QualityBloom>();
    ReadMember(j, "downSampleQuality", out->downSampleQuality, ctx);
    ReadMember(j, "downSampleMultiple", out->downSampleMultiple, ctx);
    ReadMember(j, "threshhold", out->threshhold, ctx);
    ReadMember(j, "intensity", out->intensity, ctx);
    ReadMember(j, "blurQuality", out->blurQuality, ctx);
    ReadMember(j, "blurSpread", out->blurSpread, ctx);
    ReadMember(j, "blurIterations", out->blurIterations, ctx);
  }
  static json Write(const std::shared_ptr<Orlith::QualityBloom>& b) {
    if (!b) return nullptr;
    // The two enums go out as plain integers, the form the template uses.
    return {{"downSampleQuality", static_cast<int>(b->downSampleQuality)},
            {"downSampleMultiple", b->downSampleMultiple},
            {"threshhold", b->threshhold},
            {"intensity", b->intensity},
            {"blurQuality", static_cast<int>(b->blurQuality)},
            {"blurSpread", b->blurSpread},
            {"blurIterations", b->blurIterations}};
  }
};

// Reads a tier into the existing value, unlike its parts: a non-object is ignored, and members
// left out keep what out already holds.
template <>
struct FieldCodec<Orlith::QualitySetting> {
  static void Read(const json& j, Orlith::QualitySetting& out, const FieldContext& ctx) {
    if (!j.is_object()) return;
    if (auto it = j.find("ambientLight"); it != j.end()) out.ambientLight = ReadColor(*it, out.ambientLight);
    if (auto it = j.find("sun"); it != j.end()) out.sun = ReadLight(*it, ctx);
    if (auto it = j.find("characterSun"); it != j.end()) out.characterSun = ReadLight(*it, ctx);
    if (auto it = j.find("additionLights"); it != j.end() && it->is_array()) {
      out.additionLights.clear();
      // An entry that resolves to nothing is still pushed, to keep the positions: ["A", null, "B"]
      // gives three references with index 1 empty. SetupMaterialProperty uses that index as the
      // number of the light layer to clear.
      for (const json& l : *it) out.additionLights.push_back(ReadAdditionLight(l, ctx));
    }
    // Leaving a part out keeps the one already held, while null removes it.
    ReadMember(j, "scene", out.scene, ctx);
    ReadMember(j, "character", out.character, ctx);
    ReadMember(j, "bloom", out.bloom, ctx);
  }
  static json Write(const Orlith::QualitySetting& s) {
    json lights = json::array();
    // Empty references are written as null, so the later lights keep their index.
    for (const auto& l : s.additionLights) lights.push_back(LightName(l.Get()));
    const Engine::Color& a = s.ambientLight;
    return {{"ambientLight", {a.r, a.g, a.b, a.a}},
            {"sun", LightName(s.sun.Get())},
            {"characterSun", LightName(s.characterSun.Get())},
            {"additionLights", lights},
            {"scene", FieldCodec<std::shared_ptr<Orlith::QualityScene>>::Write(s.scene)},
            {"character", FieldCodec<std::shared_ptr<Orlith::QualityCharacter>>::Write(s.character)},
            {"bloom", FieldCodec<std::shared_ptr<Orlith::QualityBloom>>::Write(s.bloom)}};
  }
};

// Merged in place like the tier itself: a member left out keeps its value.
template <>
struct FieldCodec<Orlith::QualityShadowSetting> {
  static void Read(const json& j, Orlith::QualityShadowSetting& out, const FieldContext& ctx) {
    if (!j.is_object()) return;
    ReadMember(j, "direction", out.direction, ctx);
    ReadMember(j, "strength", out.strength, ctx);
  }
  static json Write(const Orlith::QualityShadowSetting& s) {
    return {{"direction", FieldCodec<glm::vec3>::Write(s.direction)}, {"strength", s.strength}};
  }
};

}  // namespace Engine

namespace Orlith {

// Ties the template's member names to the fields. The codec specializations for the tier types
// have to stay above this function, since C++ requires a specialization to be declared before the
// first use that would instantiate it.
void Quality::RegisterComponentType() {
  Engine::ComponentRegistry::Register<Quality>("Orlith.Quality")
      .Field("qualitySettingKeys", &Quality::qualitySettingKeys)
      .Field("qualitySettingValues", &Quality::qualitySettingValues)
      .Field("shadowSetting", &Quality::shadowSetting)
      .Field("sceneSun", &Quality::sceneSun);
}

}  // namespace Orlith
