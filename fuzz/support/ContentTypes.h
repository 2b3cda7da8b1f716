/*
 * Ties text keys to C++ members, so that the names in a fuzzed template or scene can reach typed
 * fields. RegisterContentTypes hands the registry one key and member pointer per field of
 * FuzzFields, and the RecordFields specialization does the same for the struct nested in it. The
 * scenes harness calls the registration once from LLVMFuzzerInitialize; FuzzContent resets the
 * world for each input but does not register again, so a harness that loads components has to
 * register first.
 */
#pragma once
// The component types the content harnesses build templates and scenes with: the
// engine's own, and "FuzzFields", one field of every kind the registry's codecs read
// (numbers of each width, bools, enumerations, texts, vectors, colours, quaternions,
// lists, records and lists of them, curves and object references).

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimationCurveField.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/eventsystem/ComponentTypes.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace FuzzSupport {

// The values run 0, 1, 2 in one byte; the fixed underlying type lets a variable hold 3 to 255 too,
// though no enumerator names them.
enum class FuzzMode : std::uint8_t { Off, On, Auto };

// Scalars and the vector have initializers, so a fresh record starts with defined values.
struct FuzzRecord {
  std::string name;
  float weight = 0;
  glm::vec2 at{0};
  std::vector<int> marks;
};

}  // namespace FuzzSupport

// A specialization has to sit in a namespace that encloses Engine's template, hence the break in
// FuzzSupport. It also has to come after FuzzRecord is complete and before the Field calls that
// may instantiate it. A member added to the record needs an entry here.
template <>
struct Engine::RecordFields<FuzzSupport::FuzzRecord> {
  static constexpr auto members = std::tuple{RecordMember{"name", &FuzzSupport::FuzzRecord::name},
                                             RecordMember{"weight", &FuzzSupport::FuzzRecord::weight},
                                             RecordMember{"at", &FuzzSupport::FuzzRecord::at},
                                             RecordMember{"marks", &FuzzSupport::FuzzRecord::marks}};
};

namespace FuzzSupport {

class FuzzFields final : public Engine::Component {
 public:
  bool flag = false;
  std::int8_t i8 = 0;
  std::uint8_t u8 = 0;
  std::int16_t i16 = 0;
  std::uint16_t u16 = 0;
  int i32 = 0;
  std::uint32_t u32 = 0;
  std::int64_t i64 = 0;
  std::uint64_t u64 = 0;
  float f32 = 0;
  double f64 = 0;
  FuzzMode mode = FuzzMode::Off;
  std::string text;
  glm::vec2 v2{0};
  glm::vec3 v3{0};
  glm::vec4 v4{0};
  // glm takes w first, so this is the identity rotation, not a zero quaternion.
  glm::quat q{1, 0, 0, 0};
  std::vector<int> ints;
  std::vector<std::string> texts;
  std::vector<glm::vec3> points;
  Engine::Ref<Engine::GameObject> target;
  Engine::Ref<Engine::Transform> transform;
  Engine::Ref<Engine::Object> asset;
  std::vector<Engine::Ref<Engine::GameObject>> targets;
  Engine::Color tint;
  FuzzRecord record;
  std::vector<FuzzRecord> records;
  Engine::AnimationCurve curve;
};

inline void RegisterContentTypes() {
  Engine::Camera::RegisterComponentType();
  Engine::Renderer::RegisterComponentType();
  Engine::Canvas::RegisterComponentTypes();
  Engine::Physics::RegisterComponentTypes();
  Engine::RegisterEventSystemComponentTypes();
  // Each key repeats its member's spelling. A member added to FuzzFields stays out of this
  // registration until it gets its own Field call.
  Engine::ComponentRegistry::Register<FuzzFields>("FuzzFields")
      .Field("flag", &FuzzFields::flag)
      .Field("i8", &FuzzFields::i8)
      .Field("u8", &FuzzFields::u8)
      .Field("i16", &FuzzFields::i16)
      .Field("u16", &FuzzFields::u16)
      .Field("i32", &FuzzFields::i32)
      .Field("u32", &FuzzFields::u32)
      .Field("i64", &FuzzFields::i64)
      .Field("u64", &FuzzFields::u64)
      .Field("f32", &FuzzFields::f32)
      .Field("f64", &FuzzFields::f64)
      .Field("mode", &FuzzFields::mode)
      .Field("text", &FuzzFields::text)
      .Field("v2", &FuzzFields::v2)
      .Field("v3", &FuzzFields::v3)
      .Field("v4", &FuzzFields::v4)
      .Field("q", &FuzzFields::q)
      .Field("ints", &FuzzFields::ints)
      .Field("texts", &FuzzFields::texts)
      .Field("points", &FuzzFields::points)
      .Field("target", &FuzzFields::target)
      .Field("transform", &FuzzFields::transform)
      .Field("asset", &FuzzFields::asset)
      .Field("targets", &FuzzFields::targets)
      .Field("tint", &FuzzFields::tint)
      .Field("record", &FuzzFields::record)
      .Field("records", &FuzzFields::records)
      .Field("curve", &FuzzFields::curve);
}

}  // namespace FuzzSupport
