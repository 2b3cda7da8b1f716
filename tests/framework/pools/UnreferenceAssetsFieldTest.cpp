/*
 * Exercises a field that keeps an asset's key and loads the asset on demand through a replaceable
 * global loader function. FakeLoader takes the place of that function, records the keys and holds
 * the completions back, so a test chooses when each load ends and with which object. This shows
 * how requests share a running load, what is cached, and what happens to wrong, repeated or late
 * answers. The fixture installs the loader before each test and removes it afterwards. One
 * separate test covers a component reference that turns null when its object is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "framework/pools/AutoFreeComponent.h"
#include "framework/pools/UnreferenceAssetsField.h"

namespace {

struct Texture : Engine::Object {
  explicit Texture(std::string n) : Object(std::move(n)) {}

 private:
  void DestroyNow() override {}
};
// Serves only as an answer of the wrong type for a field that expects a Texture.
struct Material : Engine::Object {
  explicit Material(std::string n) : Object(std::move(n)) {}

 private:
  void DestroyNow() override {}
};

using Funcs = Orlith::UnreferenceAssetFieldFuncs;
using Field = Orlith::UnreferenceAssetsField<Texture>;

// A loader that answers when the test says so.
struct FakeLoader {
  std::vector<std::string> keys;
  std::vector<Funcs::Completion> pending;
  // The installed function captures this loader, so it must be removed before the loader goes
  // away; the fixture's TearDown does that.
  void Install() {
    Funcs::SerializeStringToAssetFunc = [this](const std::string& key, Funcs::Completion done) {
      keys.push_back(key);
      pending.push_back(std::move(done));
    };
  }
  // Works on a copy of the completion. The stored one stays in place, so a load can be answered
  // twice, and the copy stays valid if a callback starts another load and the vector grows.
  void Answer(Engine::Object* obj, std::size_t i = 0) {
    auto done = pending.at(i);
    done(obj);
  }
};

class UnreferenceAssetsFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Console::Clear();
    loader.Install();
  }
  void TearDown() override { Funcs::SerializeStringToAssetFunc = nullptr; }
  FakeLoader loader;
};

TEST_F(UnreferenceAssetsFieldTest, RequestsDuringOneLoadShareItAndLaterOnesAreAnsweredFromCache) {
  Field field("tex_a");
  Texture tex("tex_a");
  std::vector<std::string> got;
  field.GetAsset([&](Texture* t) { got.push_back("1:" + (t ? t->Name() : "none")); });
  field.GetAsset([&](Texture* t) { got.push_back("2:" + (t ? t->Name() : "none")); });
  // Two requests for the same key produced one load, and neither has been answered yet.
  ASSERT_EQ(loader.keys, std::vector<std::string>{"tex_a"});
  EXPECT_TRUE(got.empty());

  loader.Answer(&tex);
  EXPECT_EQ(got, (std::vector<std::string>{"1:tex_a", "2:tex_a"}));
  EXPECT_FALSE(field.IsLoading());

  field.GetAsset([&](Texture* t) { got.push_back("3:" + (t ? t->Name() : "none")); });
  // The cached asset is delivered inside GetAsset, without an answer from the loader.
  EXPECT_EQ(got.back(), "3:tex_a");
  EXPECT_EQ(loader.keys.size(), 1u);

  // A second answer to a finished load changes nothing.
  Texture other("other");
  // Index 0 is the load that already ended; its completion runs again with another object and must
  // reach no callback.
  loader.Answer(&other);
  EXPECT_EQ(got.size(), 3u);
}

TEST_F(UnreferenceAssetsFieldTest, AnswersNoneWithoutLoadingWhenKeyEmptyOrNoLoader) {
  Field empty;
  EXPECT_TRUE(empty.IsEmpty());
  int calls = 0;
  // A field without a key answers null before GetAsset returns, and this is not logged as an
  // error.
  empty.GetAsset([&](Texture* t) { calls += t == nullptr; });
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(loader.keys.empty());
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error), 0u);

  Funcs::SerializeStringToAssetFunc = nullptr;
  Field keyed("tex_b");
  keyed.GetAsset([&](Texture* t) { calls += t == nullptr; });
  EXPECT_EQ(calls, 2);
  // The field must not stay in the loading state, since later requests would then wait for an
  // answer that cannot come.
  EXPECT_FALSE(keyed.IsLoading());
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "tex_b"), 1u);
}

TEST_F(UnreferenceAssetsFieldTest, WrongTypeOrDestroyedAssetLoadsAgain) {
  Field field("tex_c");
  // It has the same name as the wanted texture, so only the type can cause the refusal.
  Material wrong("tex_c");
  int nulls = 0;
  field.GetAsset([&](Texture* t) { nulls += t == nullptr; });
  loader.Answer(&wrong);
  EXPECT_EQ(nulls, 1);

  auto tex = std::make_unique<Texture>("tex_c");
  field.GetAsset([](Texture*) {});
  // The refused object was not cached, so this request started a second load, answered below
  // through index 1.
  ASSERT_EQ(loader.keys.size(), 2u);
  loader.Answer(tex.get(), 1);

  tex.reset();  // the cached asset dies: the next request must not hand out a dangling one
  // The value 1 is a marker that is not dereferenced. If it is still there afterwards, the
  // callback is waiting for the third load; null or the old address would mean that it had been
  // answered.
  Texture* seen = reinterpret_cast<Texture*>(1);
  field.GetAsset([&](Texture* t) { seen = t; });
  EXPECT_EQ(loader.keys.size(), 3u);
  EXPECT_EQ(seen, reinterpret_cast<Texture*>(1));
}

TEST_F(UnreferenceAssetsFieldTest, ThrowingCallbackNeitherLosesNorRepeatsTheOthers) {
  Field field("tex_d");
  Texture tex("tex_d");
  std::vector<int> order;
  field.GetAsset([&](Texture*) { order.push_back(1); });
  field.GetAsset([&](Texture*) {
    order.push_back(2);
    throw std::runtime_error("listener broke");
  });
  field.GetAsset([&](Texture*) { order.push_back(3); });
  loader.Answer(&tex);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  // The error may be logged as either kind, but the two counts together must come to exactly one
  // entry.
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Exception, "listener broke") +
                Engine::Console::Count(Engine::LogType::Error, "listener broke"),
            1u);

  // Nothing is left queued to be delivered again by a later load.
  field.GetAsset([&](Texture*) { order.push_back(4); });
  // The fourth callback is served from the cache at once, and the first three do not run again.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(UnreferenceAssetsFieldTest, LateAnswerAfterTheFieldIsGoneIsIgnored) {
  int calls = 0;
  {
    // The field is destroyed at the end of this block while its load is open, but the loader still
    // holds the completion, which must then neither use the field nor run the callback.
    Field field("tex_e");
    field.GetAsset([&](Texture*) { ++calls; });
  }
  Texture tex("tex_e");
  loader.Answer(&tex);
  EXPECT_EQ(calls, 0);
}

struct Marker : Engine::MonoBehaviour {};

TEST(AutoFreeComponent, ForgetsTheComponentOnceItsObjectIsDestroyed) {
  Engine::World::Reset();
  auto* go = Engine::GameObject::Create("holder");
  auto* marker = go->AddComponent<Marker>();
  Orlith::AutoFreeComponent<Marker> ref(marker);
  EXPECT_EQ(ref.Get(), marker);
  Engine::Object::DestroyImmediate(go);
  EXPECT_EQ(ref.Get(), nullptr);
  // Asking again checks that the reference stays null after it has first noticed the loss.
  EXPECT_EQ(ref.Get(), nullptr);
  Orlith::AutoFreeComponent<Marker> none(nullptr);
  EXPECT_EQ(none.Get(), nullptr);
}

}  // namespace

namespace {

// The stored forms take only their own asset type.
TEST_F(UnreferenceAssetsFieldTest, StoredCubemapFormTakesCubemapsOnly) {
  Orlith::UnreferenceCubmapField field("sky_cube");
  Engine::Cubemap cube("sky_cube");
  Engine::Texture2D flat("sky_cube");
  int cubes = 0, nones = 0;
  // The conditional picks which of the two counters to raise, so each answer is counted exactly
  // once.
  field.GetAsset([&](Engine::Cubemap* c) { (c ? cubes : nones) += 1; });
  loader.Answer(&flat);
  EXPECT_EQ(nones, 1) << "a 2D texture is not a cube map";
  field.GetAsset([&](Engine::Cubemap* c) { (c ? cubes : nones) += 1; });
  // The flat texture was refused and not kept, so the second request made a new load at index 1.
  loader.Answer(&cube, 1);
  EXPECT_EQ(cubes, 1);
}

}  // namespace
