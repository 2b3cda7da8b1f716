// Every template field of every registered type reads back what it wrote: a default
// value written by a field's codec is a value the same codec (and the bundle builder's
// check) takes, and it arrives unchanged. A codec whose written form its reader refuses
// or changes would make a saved or copied component differ from the original.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "binding/components/AllComponentTypes.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace {

TEST(FieldRoundTripTest, EveryRegisteredFieldReadsBackItsDefaultValue) {
  Engine::World::Reset();
  Game::RegisterAllComponentTypes();
  const Engine::FieldContext ctx{[](const nlohmann::json&) -> Engine::Object* { return nullptr; }};
  std::size_t fields = 0;
  for (const std::string& name : Engine::ComponentRegistry::Names()) {
    const Engine::ComponentType* type = Engine::ComponentRegistry::Find(name);
    ASSERT_NE(type, nullptr) << name;
    if (!type->create) continue;  // an abstract base: nothing to make
    auto component = type->create();
    for (const Engine::FieldInfo& f : type->fields) {
      SCOPED_TRACE(name + "." + f.name);
      ++fields;
      ASSERT_TRUE(f.get && f.set);
      const nlohmann::json written = f.get(*component);
      if (f.check) {
        EXPECT_NO_THROW(f.check(written, Engine::FieldContext{})) << written.dump();
      }
      try {
        f.set(*component, written, ctx);
      } catch (const std::exception& e) {
        ADD_FAILURE() << "refuses its own form " << written.dump() << ": " << e.what();
        continue;
      }
      EXPECT_EQ(f.get(*component), written);
    }
  }
  EXPECT_GT(fields, 0u);
  Engine::World::Reset();
}

}  // namespace
