// The component registry's field codecs, fed any JSON value through a template's
// "fields", the way bundle templates set them. A value that is refused gives an error
// naming the field; a value that is taken reads back the same after a write and a read.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/ObjectTemplates.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "fuzz/support/ContentTypes.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

using FuzzSupport::FuzzFields;

nlohmann::json Template(const nlohmann::json& fields) {
  nlohmann::json child = {{"name", "Child"}, {"components", {{{"type", "FuzzFields"}}}}};
  return {{"name", "Root"},
          {"components", {{{"type", "FuzzFields"}, {"fields", fields}}}},
          {"children", {child}}};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSupport::RegisterContentTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const nlohmann::json fields = nlohmann::json::parse(data, data + size, nullptr, false);
  if (fields.is_discarded()) return 0;
  Engine::World::Reset();
  Engine::Console::Clear();
  std::string error;
  Engine::GameObject* root = Engine::BuildObjectTree(Template(fields), nullptr, nullptr, nullptr, error);
  const Engine::ComponentType* type = Engine::ComponentRegistry::Find("FuzzFields");
  if (!root) {
    FUZZ_CHECK(!error.empty(), "a refused template gives no reason");
    // The failing field is named, so the content's author can find it.
    bool named = !fields.is_object();
    if (fields.is_object())
      for (auto it = fields.begin(); it != fields.end(); ++it)
        named = named || error.find("'" + it.key() + "'") != std::string::npos;
    FUZZ_CHECK(named, error);
    return 0;
  }
  auto* original = root->GetComponent<FuzzFields>();
  auto* copy = root->transform()->GetChild(0)->gameObject()->GetComponent<FuzzFields>();
  FUZZ_CHECK(original && copy, "the template's components are missing");
  Engine::FieldContext ctx;
  for (const Engine::FieldInfo& f : type->fields) {
    // References are written as the target's name, which only a template resolves.
    if (f.name == "target" || f.name == "transform" || f.name == "asset" || f.name == "targets") continue;
    const nlohmann::json written = f.get(*original);
    f.set(*copy, written, ctx);
    FUZZ_CHECK(f.get(*copy).dump() == written.dump(), f.name + ": " + written.dump());
  }
  Engine::Object::DestroyImmediate(root);
  return 0;
}
