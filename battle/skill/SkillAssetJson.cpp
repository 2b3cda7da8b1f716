/*
 * Converts a skill between its JSON text and a SkillAsset, in both directions. Reading parses the
 * whole text, then walks it with the Get overloads, which look up one name, check its JSON type
 * and overwrite the target when a value is present, so the defaults set in the structs survive.
 * The first mismatch throws a ReadError carrying the path built by Where, and Read turns it into a
 * null result and a text. Writing mirrors this with Base and one Own overload per feature kind; a
 * field added to a kind has to go into both its ReadOne and its Own to survive a round trip. Flyer
 * and material references are not resolved here, just their identifiers are filled in.
 */
#include "battle/skill/SkillAssetJson.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/assets/DataAssets.h"
#include "engine/core/JsonNumbers.h"

namespace Game {

namespace {

using nlohmann::json;

// Private to this source: thrown by Fail and caught near the end of Read, so callers of Read see a
// null result instead.
struct ReadError {
  std::string text;
};

// A field path for error texts, built only when something fails.
struct Where {
  // Points at a Where on a caller's stack and owns nothing, so a Where must not outlive the call
  // it is passed into. The same holds for the characters behind `name`.
  const Where* parent = nullptr;
  std::string_view name;
  int index = -1;
  // Recurses to the root first, then adds this level. The root has no parent, no name and index
  // -1, so its text is empty and no dot precedes a top-level name. For the second effect the steps
  // give "", "effects", "effects[1]" and "effects[1].effectId".
  std::string Text() const {
    std::string s = parent ? parent->Text() : std::string();
    if (index >= 0) return s + "[" + std::to_string(index) + "]";
    if (!s.empty()) s += ".";
    return s.append(name);
  }
};

[[noreturn]] void Fail(const Where& w, const char* what) { throw ReadError{w.Text() + ": " + what}; }

// Null means the name is absent, while a field stored as null comes back as a pointer to a JSON
// null. The readers test for both and treat them alike.
const json* Find(const json& obj, std::string_view name) {
  auto it = obj.find(name);
  return it == obj.end() ? nullptr : &*it;
}

// A number a float cannot hold (1e300) would be undefined once narrowed; it is refused
// with `what` instead, as `what` at `w`.
float ToFloat(const json& v, const Where& w, const char* what) {
  // Integers pass as well, so 1 and 1.0 read the same.
  if (!v.is_number()) Fail(w, what);
  const double d = v.get<double>();
  // The comparison is negated so that a NaN, which compares false with everything, is refused
  // along with infinite and oversized values.
  if (!(std::fabs(d) <= std::numeric_limits<float>::max())) Fail(w, "outside the range of a float");
  return static_cast<float>(d);
}
void Get(const json& obj, std::string_view name, const Where& at, float& out) {
  const json* v = Find(obj, name);
  if (!v || v->is_null()) return;
  out = ToFloat(*v, {&at, name}, "number expected");
}
void Get(const json& obj, std::string_view name, const Where& at, int& out) {
  const json* v = Find(obj, name);
  if (!v || v->is_null()) return;
  // A number written with a fraction is refused even when it is whole: 3 passes, 3.0 does not,
  // because the parser keeps it as floating point.
  if (!v->is_number_integer()) Fail({&at, name}, "integer expected");
  // JsonToInt reports a value it refuses by an exception that does not know the field. Turning it
  // into a ReadError adds the path and lets the one handler in Read catch it.
  try {
    out = Engine::JsonToInt<int>(*v, "the value");
  } catch (const Engine::JsonNumberError& e) {
    Fail({&at, name}, e.what());
  }
}
void Get(const json& obj, std::string_view name, const Where& at, bool& out) {
  const json* v = Find(obj, name);
  if (!v || v->is_null()) return;
  if (!v->is_boolean()) Fail({&at, name}, "boolean expected");
  out = v->get<bool>();
}
void Get(const json& obj, std::string_view name, const Where& at, std::string& out) {
  const json* v = Find(obj, name);
  if (!v || v->is_null()) return;  // a null text reads as empty
  if (!v->is_string()) Fail({&at, name}, "string expected");
  out = v->get_ref<const std::string&>();
}
// Starts from the current value, so a missing or null field passes the range check and leaves the
// default. The check suits enumerations numbered from 0 without gaps; `last` is the highest number
// accepted.
template <class E>
void GetEnum(const json& obj, std::string_view name, const Where& at, E& out, int last) {
  int i = static_cast<int>(out);
  Get(obj, name, at, i);
  if (i < 0 || i > last) Fail({&at, name}, "unknown enumeration value");
  out = static_cast<E>(i);
}
void Get(const json& obj, std::string_view name, const Where& at, glm::vec3& out) {
  const json* v = Find(obj, name);
  if (!v || v->is_null()) return;
  if (!v->is_array() || v->size() != 3) Fail({&at, name}, "[x, y, z] expected");
  // A bad third component leaves the first two already changed. That half-filled vector disappears
  // with the asset, which Read drops on failure.
  for (int i = 0; i < 3; ++i) out[i] = ToFloat((*v)[i], {&at, name}, "[x, y, z] expected");
}
void Get(const json& obj, std::string_view name, const Where& at, std::vector<std::string>& out) {
  const json* v = Find(obj, name);
  if (!v || v->is_null()) return;
  if (!v->is_array()) Fail({&at, name}, "array expected");
  const Where w{&at, name};
  int i = 0;
  for (const auto& e : *v) {
    // A null entry is kept as an empty text so that later entries hold their positions: ["a",
    // null, "b"] gives three texts, not two.
    if (e.is_null())
      out.emplace_back();
    else if (!e.is_string())
      Fail({&w, {}, i}, "string expected");
    else
      out.push_back(e.get_ref<const std::string&>());
    ++i;
  }
}
void Get(const json& obj, std::string_view name, const Where& at, Velmora::AssetID& out) {
  const json* v = Find(obj, name);
  if (!v || v->is_null()) return;
  if (!v->is_object()) Fail({&at, name}, "{\"bundle\", \"asset\"} or null expected");
  // A missing "bundle" or "asset" stays empty here and is not an error.
  std::string bundle, asset;
  const Where w{&at, name};
  Get(*v, "bundle", w, bundle);
  Get(*v, "asset", w, asset);
  out = Velmora::AssetID(bundle, asset);
}
void Get(const json& obj, std::string_view name, const Where& at, Engine::AnimationCurve& out) {
  const json* v = Find(obj, name);
  if (!v || v->is_null()) return;
  if (!v->is_object()) Fail({&at, name}, "curve expected");
  const Where w{&at, name};
  if (const json* keys = Find(*v, "keys"); keys && !keys->is_null()) {
    if (!keys->is_array()) Fail({&w, "keys"}, "array expected");
    const Where kw{&w, "keys"};
    int i = 0;
    for (const auto& k : *keys) {
      if (!k.is_array() || k.size() < 2 || k.size() > 4)
        Fail({&kw, {}, i}, "[time, value, in, out] expected");
      // Tangents may be left out and are then 0: [0.5, 1] gives time 0.5, value 1 and two zero
      // tangents.
      float f[4] = {0, 0, 0, 0};
      for (std::size_t j = 0; j < k.size(); ++j)
        f[j] = ToFloat(k[j], {&kw, {}, i}, "[time, value, in, out] expected");
      out.keys.push_back({f[0], f[1], f[2], f[3]});
      ++i;
    }
  }
  // Going through plain ints keeps the curve's own modes when the fields are absent and allows the
  // check before the cast. GetEnum does not fit, since the accepted numbers have gaps: 3 is
  // refused although 4 and 8 pass.
  int pre = static_cast<int>(out.preWrapMode), post = static_cast<int>(out.postWrapMode);
  Get(*v, "preWrapMode", w, pre);
  Get(*v, "postWrapMode", w, post);
  auto valid = [](int m) { return m == 0 || m == 1 || m == 2 || m == 4 || m == 8; };
  if (!valid(pre)) Fail({&w, "preWrapMode"}, "unknown wrap mode");
  if (!valid(post)) Fail({&w, "postWrapMode"}, "unknown wrap mode");
  out.preWrapMode = static_cast<Engine::WrapMode>(pre);
  out.postWrapMode = static_cast<Engine::WrapMode>(post);
}

// The two fields are overwritten one by one, so an object that gives just "eventName" leaves the
// delay as it was.
void Get(const json& obj, std::string_view name, const Where& at, SkillAnimTriggerData& out) {
  const json* v = Find(obj, name);
  if (!v || v->is_null()) return;
  if (!v->is_object()) Fail({&at, name}, "object expected");
  const Where w{&at, name};
  Get(*v, "eventName", w, out.eventName);
  Get(*v, "delayTime", w, out.delayTime);
}

// Relies on `p` being newly built: the setters for type and parameters also clear the derived key,
// these direct writes do not.
void ReadPoint(const json& v, const Where& w, SkillAssetTriggerPoint& p) {
  if (!v.is_object()) Fail(w, "object expected");
  GetEnum(v, "type", w, p.type, 0);
  Get(v, "param1", w, p.param1);
  Get(v, "param2", w, p.param2);
  Get(v, "key", w, p.key);
}

// Sizes the vector first, so each element starts with its defaults and is filled in place. A null
// element is not skipped, because the element readers demand an object: "anims": [null] fails with
// "anims[0]: object expected".
template <class T, class F>
void GetArray(const json& obj, std::string_view name, const Where& at, std::vector<T>& out,
              const F& readOne) {
  const json* v = Find(obj, name);
  if (!v || v->is_null()) return;
  if (!v->is_array()) Fail({&at, name}, "array expected");
  const Where w{&at, name};
  out.resize(v->size());
  for (std::size_t i = 0; i < v->size(); ++i) readOne((*v)[i], Where{&w, {}, static_cast<int>(i)}, out[i]);
}
// An absent or null field leaves the optional without a value, while [] gives it an empty vector.
// Write tests exactly this to decide whether the key appears, so a field stored as null is gone
// after a round trip.
template <class T, class F>
void GetOptionalArray(const json& obj, std::string_view name, const Where& at,
                      std::optional<std::vector<T>>& out, const F& readOne) {
  const json* v = Find(obj, name);
  if (!v || v->is_null()) return;
  out.emplace();
  GetArray(obj, name, at, *out, readOne);
}

// The first step of each ReadOne for a feature. The object test has to come before the field
// lookups, both these and the kind's own. The throw flag and the points are read independently, so
// a false flag does not discard the points.
void ReadBase(const json& v, const Where& w, SkillFeature& f) {
  if (!v.is_object()) Fail(w, "object expected");
  Get(v, "animTriggerData", w, f.animTriggerData);
  Get(v, "hasEndTrigger", w, f.hasEndTrigger);
  Get(v, "triggerIfHit", w, f.triggerIfHit);
  Get(v, "endTriggerData", w, f.endTriggerData);
  Get(v, "hasThrowTriggerPoints", w, f.hasThrowTriggerPoints);
  GetArray(v, "throwTriggerPoints", w, f.throwTriggerPoints, ReadPoint);
}

void ReadOne(const json& v, const Where& w, SkillFeatureAnim& f) {
  ReadBase(v, w, f);
  Get(v, "animName", w, f.animName);
  Get(v, "animSpeedScale", w, f.animSpeedScale);
  Get(v, "completeImmediately", w, f.completeImmediately);
  Get(v, "crossFadeTime", w, f.crossFadeTime);
}
void ReadOne(const json& v, const Where& w, SkillFeatureEffect& f) {
  ReadBase(v, w, f);
  Get(v, "effectId", w, f.effectId);
  Get(v, "endEventComplete", w, f.endEventComplete);
  // 14 is AtkerHandR, the last SkillPosAnchor. The same limit stands in the readers for flyers,
  // camera animations and materials, so a new anchor means raising all four.
  GetEnum(v, "posAnchor", w, f.posAnchor, 14);
  Get(v, "posAnchorOffset", w, f.posAnchorOffset);
}
void ReadOne(const json& v, const Where& w, SkillFeatureFlyer& f) {
  ReadBase(v, w, f);
  Get(v, "flyer", w, f.flyerId);
  GetEnum(v, "posAnchor", w, f.posAnchor, 14);
  Get(v, "posAnchorOffset", w, f.posAnchorOffset);
  GetEnum(v, "launchType", w, f.launchType, 2);
  Get(v, "launchDelayTime", w, f.launchDelayTime);
}
void ReadOne(const json& v, const Where& w, SkillFeatureCameraEffect& f) {
  ReadBase(v, w, f);
  // Shake, 0, is the one number accepted; another one fails the whole document, not just this
  // feature.
  GetEnum(v, "type", w, f.type, 0);
  Get(v, "shakeCurve", w, f.shakeCurve);
  Get(v, "shakeDirectionStrength", w, f.shakeDirectionStrength);
  Get(v, "shakeSpeed", w, f.shakeSpeed);
  Get(v, "shakeDuration", w, f.shakeDuration);
}
void ReadOne(const json& v, const Where& w, SkillFeatureCameraAnim& f) {
  ReadBase(v, w, f);
  Get(v, "animName", w, f.animName);
  GetEnum(v, "posAnchor", w, f.posAnchor, 14);
  Get(v, "posAnchorOffset", w, f.posAnchorOffset);
}
void ReadOne(const json& v, const Where& w, SkillFeatureLuaFunction& f) {
  ReadBase(v, w, f);
  Get(v, "functionName", w, f.functionName);
  Get(v, "functionParams", w, f.functionParams);
}
void ReadOne(const json& v, const Where& w, SkillFeatureMaterial& f) {
  ReadBase(v, w, f);
  Get(v, "material", w, f.materialId);
  GetEnum(v, "generateType", w, f.generateType, 0);
  GetEnum(v, "changeType", w, f.changeType, 1);
  Get(v, "customPos", w, f.customPos);
  GetEnum(v, "posAnchor", w, f.posAnchor, 14);
  Get(v, "posAnchorOffset", w, f.posAnchorOffset);
}
void ReadOne(const json& v, const Where& w, SkillFeatureHitEvent& f) {
  ReadBase(v, w, f);
  GetEnum(v, "triggerMode", w, f.triggerMode, 3);
}
void ReadOne(const json& v, const Where& w, SkillFeatureAudioPlay& f) {
  ReadBase(v, w, f);
  Get(v, "audioItem", w, f.audioItem);
}

// Gives the readers a name that can be passed as an argument. ReadOne is a set of overloads from
// which GetArray could not deduce its reader type, while ReadFeature<SkillFeatureAnim> names a
// single function.
template <class T>
void ReadFeature(const json& v, const Where& w, T& f) {
  ReadOne(v, w, f);
}

// ---------------------------------------------------------------- writing

nlohmann::ordered_json Point(const SkillAssetTriggerPoint& p) {
  // ordered_json keeps keys in the order they are inserted, where plain json would sort them, so
  // the order of these assignments is the order in the document.
  nlohmann::ordered_json j;
  j["type"] = static_cast<int>(p.type);
  j["param1"] = p.param1;
  j["param2"] = p.param2;
  // Stores the explicit key as it is, even when empty. Storing Key() would turn the derived text
  // into an explicit key, which then no longer follows changes to param1 and param2.
  j["key"] = p.key;
  return j;
}

nlohmann::ordered_json TriggerO(const SkillAnimTriggerData& d) {
  nlohmann::ordered_json j;
  j["eventName"] = d.eventName;
  // The float widens to a double, so 0.1f appears as 0.10000000149011612. Reading narrows it back
  // to the same float.
  j["delayTime"] = d.delayTime;
  return j;
}

nlohmann::ordered_json Base(const SkillFeature& f) {
  nlohmann::ordered_json j;
  j["animTriggerData"] = TriggerO(f.animTriggerData);
  j["hasEndTrigger"] = f.hasEndTrigger;
  j["triggerIfHit"] = f.triggerIfHit;
  j["endTriggerData"] = TriggerO(f.endTriggerData);
  j["hasThrowTriggerPoints"] = f.hasThrowTriggerPoints;
  auto points = nlohmann::ordered_json::array();
  // Written whatever hasThrowTriggerPoints says, so points that are switched off are not lost by
  // saving.
  for (const auto& p : f.throwTriggerPoints) points.push_back(Point(p));
  j["throwTriggerPoints"] = std::move(points);
  return j;
}

nlohmann::ordered_json IdO(const Velmora::AssetID& id) {
  // Null is passed over by the matching Get, so an empty identifier comes back as the default one.
  if (id.IsEmpty()) return nullptr;
  nlohmann::ordered_json j;
  j["bundle"] = id.BundleName();
  j["asset"] = id.AssetName();
  return j;
}
nlohmann::ordered_json VecO(const glm::vec3& v) { return nlohmann::ordered_json::array({v.x, v.y, v.z}); }

// Each Own extends the object from Base, which puts the shared fields first. List picks the
// overload by the element type, so a new feature kind without its own overload does not compile
// there.
nlohmann::ordered_json Own(const SkillFeatureAnim& f) {
  auto j = Base(f);
  j["animName"] = f.animName;
  j["animSpeedScale"] = f.animSpeedScale;
  j["completeImmediately"] = f.completeImmediately;
  j["crossFadeTime"] = f.crossFadeTime;
  return j;
}
nlohmann::ordered_json Own(const SkillFeatureEffect& f) {
  auto j = Base(f);
  j["effectId"] = f.effectId;
  j["endEventComplete"] = f.endEventComplete;
  j["posAnchor"] = static_cast<int>(f.posAnchor);
  j["posAnchorOffset"] = VecO(f.posAnchorOffset);
  return j;
}
nlohmann::ordered_json Own(const SkillFeatureFlyer& f) {
  auto j = Base(f);
  j["flyer"] = IdO(f.flyerId);
  j["posAnchor"] = static_cast<int>(f.posAnchor);
  j["posAnchorOffset"] = VecO(f.posAnchorOffset);
  j["launchType"] = static_cast<int>(f.launchType);
  j["launchDelayTime"] = f.launchDelayTime;
  return j;
}
nlohmann::ordered_json Own(const SkillFeatureCameraEffect& f) {
  auto j = Base(f);
  j["type"] = static_cast<int>(f.type);
  nlohmann::ordered_json curve;
  auto keys = nlohmann::ordered_json::array();
  // Each key is written with all four numbers, so one read as [0.5, 1] comes back with its two
  // zero tangents spelled out.
  for (const auto& k : f.shakeCurve.keys) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
  curve["keys"] = std::move(keys);
  curve["preWrapMode"] = static_cast<int>(f.shakeCurve.preWrapMode);
  curve["postWrapMode"] = static_cast<int>(f.shakeCurve.postWrapMode);
  j["shakeCurve"] = std::move(curve);
  j["shakeDirectionStrength"] = VecO(f.shakeDirectionStrength);
  j["shakeSpeed"] = f.shakeSpeed;
  j["shakeDuration"] = f.shakeDuration;
  return j;
}
nlohmann::ordered_json Own(const SkillFeatureCameraAnim& f) {
  auto j = Base(f);
  j["animName"] = f.animName;
  j["posAnchor"] = static_cast<int>(f.posAnchor);
  j["posAnchorOffset"] = VecO(f.posAnchorOffset);
  return j;
}
nlohmann::ordered_json Own(const SkillFeatureLuaFunction& f) {
  auto j = Base(f);
  j["functionName"] = f.functionName;
  // Entries that were null in the source are empty texts by now and are written as "".
  j["functionParams"] = f.functionParams;
  return j;
}
nlohmann::ordered_json Own(const SkillFeatureMaterial& f) {
  auto j = Base(f);
  j["material"] = IdO(f.materialId);
  j["generateType"] = static_cast<int>(f.generateType);
  j["changeType"] = static_cast<int>(f.changeType);
  j["customPos"] = f.customPos;
  j["posAnchor"] = static_cast<int>(f.posAnchor);
  j["posAnchorOffset"] = VecO(f.posAnchorOffset);
  return j;
}
nlohmann::ordered_json Own(const SkillFeatureHitEvent& f) {
  auto j = Base(f);
  j["triggerMode"] = static_cast<int>(f.triggerMode);
  return j;
}
nlohmann::ordered_json Own(const SkillFeatureAudioPlay& f) {
  auto j = Base(f);
  j["audioItem"] = f.audioItem;
  return j;
}

// Starting from an array makes an empty list come out as []; a default JSON value would be written
// as null.
template <class T>
nlohmann::ordered_json List(const std::vector<T>& list) {
  auto a = nlohmann::ordered_json::array();
  for (const auto& f : list) a.push_back(Own(f));
  return a;
}

}  // namespace

// Returns a fully read asset or none. `error` is assigned on failure and left untouched on
// success, so success shows in the pointer and not in the text. Names the reader does not look up
// are ignored without a message.
std::unique_ptr<SkillAsset> SkillAssetJson::Read(std::string_view document, std::string& error) {
  // With the last argument false, a syntax error yields a discarded value instead of an exception.
  // The second parse and its message are thus paid for by broken documents alone.
  json doc = json::parse(document.begin(), document.end(), nullptr, false);
  if (doc.is_discarded()) {
    // Parse again with exceptions for the position and reason.
    try {
      doc = json::parse(document.begin(), document.end());
    } catch (const std::exception& e) {
      error = e.what();
    }
    if (error.empty()) error = "not a JSON document";
    return nullptr;
  }
  if (!doc.is_object()) {
    error = "the document is not a JSON object";
    return nullptr;
  }
  auto a = std::make_unique<SkillAsset>();
  // Fields are found by name, so their order in the text does not matter. The order of these calls
  // does decide which error is reported when several fields are bad.
  try {
    const Where root{};
    Get(doc, "time", root, a->time);
    Get(doc, "needSyncDir", root, a->needSyncDir);
    Get(doc, "isForceComplete", root, a->isForceComplete);
    Get(doc, "forceCompleteTriggerData", root, a->forceCompleteTriggerData);
    GetOptionalArray(doc, "triggerPoints", root, a->triggerPoints, ReadPoint);
    GetArray(doc, "anims", root, a->anims, ReadFeature<SkillFeatureAnim>);
    GetArray(doc, "effects", root, a->effects, ReadFeature<SkillFeatureEffect>);
    GetArray(doc, "flyers", root, a->flyers, ReadFeature<SkillFeatureFlyer>);
    GetOptionalArray(doc, "cameraEffects", root, a->cameraEffects, ReadFeature<SkillFeatureCameraEffect>);
    GetOptionalArray(doc, "cameraAnims", root, a->cameraAnims, ReadFeature<SkillFeatureCameraAnim>);
    GetOptionalArray(doc, "luaFunctions", root, a->luaFunctions, ReadFeature<SkillFeatureLuaFunction>);
    GetOptionalArray(doc, "materials", root, a->materials, ReadFeature<SkillFeatureMaterial>);
    GetOptionalArray(doc, "hitEvents", root, a->hitEvents, ReadFeature<SkillFeatureHitEvent>);
    GetOptionalArray(doc, "audioPlays", root, a->audioPlays, ReadFeature<SkillFeatureAudioPlay>);
    Get(doc, "animName", root, a->animName);
    Get(doc, "errorIgnore", root, a->errorIgnore);
  } catch (const ReadError& e) {
    error = e.text;
    return nullptr;
  }
  return a;
}

std::string SkillAssetJson::Write(const SkillAsset& a) {
  nlohmann::ordered_json j;
  j["time"] = a.time;
  j["needSyncDir"] = a.needSyncDir;
  j["isForceComplete"] = a.isForceComplete;
  j["forceCompleteTriggerData"] = TriggerO(a.forceCompleteTriggerData);
  if (a.triggerPoints) {
    auto points = nlohmann::ordered_json::array();
    for (const auto& p : *a.triggerPoints) points.push_back(Point(p));
    j["triggerPoints"] = std::move(points);
  }
  // These three lists are not optional and are written even when empty, so a document without
  // "anims" gains "anims": [] after a round trip.
  j["anims"] = List(a.anims);
  j["effects"] = List(a.effects);
  j["flyers"] = List(a.flyers);
  if (a.cameraEffects) j["cameraEffects"] = List(*a.cameraEffects);
  if (a.cameraAnims) j["cameraAnims"] = List(*a.cameraAnims);
  if (a.luaFunctions) j["luaFunctions"] = List(*a.luaFunctions);
  if (a.materials) j["materials"] = List(*a.materials);
  if (a.hitEvents) j["hitEvents"] = List(*a.hitEvents);
  if (a.audioPlays) j["audioPlays"] = List(*a.audioPlays);
  j["animName"] = a.animName;
  j["errorIgnore"] = a.errorIgnore;
  // Indents by one space. Text that is not valid UTF-8 makes dump throw. A float that is not
  // finite is written as null, which for a plain number field such as "time" reads back as the
  // default.
  return j.dump(1);
}

void SkillAssetJson::RegisterDataAssetType() {
  if (Engine::DataAssets::IsRegistered(SkillAsset::kDataTypeName)) return;
  Engine::DataAssets::Register(
      SkillAsset::kDataTypeName, typeid(SkillAsset),
      [](std::string_view document, std::string& error) -> std::unique_ptr<Engine::Asset> {
        // The owning pointer to the SkillAsset converts to one to its base on return; a null
        // result passes through together with `error`.
        return Read(document, error);
      });
}

}  // namespace Game
