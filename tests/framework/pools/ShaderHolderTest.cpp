/*
 * Resolves shader names through a map text stored in a bundle, then through the engine's own
 * lookup, and checks what is cached on the way. Open builds a bundle in memory, and the installed
 * source tells the holder whether a manifest exists, hands it the current bundle and counts the
 * requests. The holder, the loaded bundles and the shader globals are shared by all tests, so
 * SetUp and TearDown both clear them. A test that swaps bundles midway has to clean the holder and
 * unload the old bundles before it opens the next one.
 */
#include "framework/pools/ShaderHolder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/render/Shader.h"

namespace Game {
namespace {

using Engine::AssetBundle;
using Engine::AssetKind;
using Engine::Shader;

// A shader bundle built in memory: a map text and shader assets by asset name.
class ShaderHolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    AssetBundle::UnloadAllAssetBundles(true);
    Shader::ResetGlobals();
    Engine::Console::Clear();
    ShaderHolder::Singleton().Clean();
    // Both callables read the fixture's fields when they are called, so a test may change
    // hasManifest or bundle after this point and the holder sees the new value.
    ShaderHolder::BundleSource() = ShaderHolder::Source{[this] { return hasManifest; },
                                                        [this](const std::string& name) {
                                                          ++bundleLoads;
                                                          EXPECT_EQ(name, "shaders");
                                                          return bundle;
                                                        }};
  }
  void TearDown() override {
    // The test source captures this fixture, so the default must be back before the fixture is
    // destroyed.
    ShaderHolder::BundleSource() = ShaderHolder::DefaultSource();
    ShaderHolder::Singleton().Clean();
    AssetBundle::UnloadAllAssetBundles(true);
    Shader::ResetGlobals();
  }

  // Loads a bundle whose shaders are pairs of asset name and the name declared in the shader text;
  // the second may differ from what the map says. An empty mapText leaves the map asset out
  // altogether, which is a different case from a map with bad text. The assertion at the end
  // returns only from this helper, not from the test that called it.
  void Open(const std::string& mapText, const std::vector<std::pair<std::string, std::string>>& shaders) {
    Engine::BundleContents c;
    c.name = "shaders";
    if (!mapText.empty())
      c.assets.push_back(
          {"assets/shaders/ShaderBundleMap.json", "ShaderBundleMap", AssetKind::Text, mapText});
    for (const auto& [asset, shaderName] : shaders)
      c.assets.push_back({"assets/shaders/" + asset + ".shader", asset, AssetKind::Text,
                          "Shader \"" + shaderName + "\" {\n  Pass {\n  }\n}\n"});
    bundle = AssetBundle::LoadFromMemory(Engine::WriteBundle(c));
    ASSERT_NE(bundle, nullptr);
  }

  bool hasManifest = true;
  AssetBundle* bundle = nullptr;
  int bundleLoads = 0;
};

// Two entries claim the same shader name to settle precedence, and the last one names an asset
// that no test puts into its bundle.
const char* kMap = R"({"data": [
  {"assetName": "kit_bloom", "shaderName": "Orlith/PostEffectBloom"},
  {"assetName": "kit_bloom_old", "shaderName": "Orlith/PostEffectBloom", "note": "ignored"},
  {"assetName": "kit_missing", "shaderName": "Orlith/PostEffectRadialBlur"}
]})";

TEST_F(ShaderHolderTest, MappedShadersComeFromTheBundleAndTheFirstEntryWins) {
  // The second shader declares another name, so choosing the wrong entry would show up in Name().
  Open(kMap, {{"kit_bloom", "Orlith/PostEffectBloom"}, {"kit_bloom_old", "Orlith/Old"}});
  ShaderHolder& h = ShaderHolder::Singleton();
  Shader* bloom = h.Find("Orlith/PostEffectBloom");
  ASSERT_NE(bloom, nullptr);
  // The engine can serve a shader of this name too, so the name alone would not prove that it came
  // from the bundle.
  EXPECT_TRUE(bloom->FromAsset());
  EXPECT_EQ(bloom->Name(), "Orlith/PostEffectBloom");
  EXPECT_EQ(h.Find("Orlith/PostEffectBloom"), bloom);  // cached
  ASSERT_NE(h.BM(), nullptr);
  EXPECT_EQ(h.BM()->GetAssetName("Orlith/PostEffectBloom"), "kit_bloom");
  EXPECT_EQ(h.BM()->GetAssetName("Nope"), std::nullopt);
  // Two lookups and the map queries together asked the source for the bundle once.
  EXPECT_EQ(bundleLoads, 1);
}

TEST_F(ShaderHolderTest, FallsBackToTheEngineAndCachesWhatItFound) {
  Open(kMap, {{"kit_bloom", "Orlith/PostEffectBloom"}});
  ShaderHolder& h = ShaderHolder::Singleton();
  struct Case {
    const char* what;
    const char* name;
  };
  // A mapped asset missing from the bundle, and a name the map does not have.
  for (const Case& k :
       {Case{"missing asset", "Orlith/PostEffectRadialBlur"}, Case{"unmapped", "UI/Standard"}}) {
    Shader* s = h.Find(k.name);
    EXPECT_EQ(s, Shader::Find(k.name)) << k.what;
    // From here on the engine reports the shader as missing, so getting s again proves that the
    // lookup was not repeated.
    Shader::SetBuiltinMissing(k.name);
    EXPECT_EQ(h.Find(k.name), s) << k.what << ": cached";
  }
  // Nobody has it: cached as none, not looked up again.
  Shader::SetBuiltinMissing("Kit/Nowhere");
  EXPECT_EQ(h.Find("Kit/Nowhere"), nullptr);
  // The engine has the shader again, yet the holder still answers null because the earlier miss
  // was stored.
  Shader::SetBuiltinMissing("Kit/Nowhere", false);
  EXPECT_EQ(h.Find("Kit/Nowhere"), nullptr);
}

TEST_F(ShaderHolderTest, WithoutAManifestTheEngineServesUncached) {
  Open(kMap, {{"kit_bloom", "Orlith/PostEffectBloom"}});
  hasManifest = false;
  ShaderHolder& h = ShaderHolder::Singleton();
  EXPECT_EQ(h.Find("Orlith/PostEffectBloom"), Shader::Find("Orlith/PostEffectBloom"));
  EXPECT_EQ(h.AB(), nullptr);
  EXPECT_EQ(h.BM(), nullptr);
  // Without a manifest the source's bundle callable is not reached, so neither a bundle nor a map
  // exists in the holder.
  EXPECT_EQ(bundleLoads, 0);
  hasManifest = true;  // the manifest arrived: the bundle serves now
  // If the engine's shader had been cached while the manifest was missing, FromAsset would be
  // false here.
  EXPECT_TRUE(h.Find("Orlith/PostEffectBloom")->FromAsset());
}

TEST_F(ShaderHolderTest, BadMapsCountAsNoMap) {
  // The texts are broken JSON, an object without the data key, a data value that is no list, and a
  // list at the top level.
  for (const char* text : {"{not json", R"({"entries": []})", R"({"data": 3})", "[1, 2]"}) {
    // Each round starts with an empty holder and console, so the single warning counted below
    // belongs to this text alone.
    AssetBundle::UnloadAllAssetBundles(true);
    ShaderHolder::Singleton().Clean();
    Engine::Console::Clear();
    Open(text, {{"kit_bloom", "Orlith/PostEffectBloom"}});
    Shader* s = ShaderHolder::Singleton().Find("Orlith/PostEffectBloom");
    EXPECT_EQ(s, Shader::Find("Orlith/PostEffectBloom")) << text;
    EXPECT_EQ(ShaderHolder::Singleton().BM(), nullptr) << text;
    EXPECT_EQ(Engine::Console::Count(Engine::LogType::Warning,
                                     "ShaderBundleMap in bundle shaders is not a shader map"),
              1u)
        << text;
  }
  // A bundle without any map asset: the engine serves, quietly.
  AssetBundle::UnloadAllAssetBundles(true);
  ShaderHolder::Singleton().Clean();
  Engine::Console::Clear();
  Open("", {});
  EXPECT_EQ(ShaderHolder::Singleton().Find("Orlith/PostEffectBloom"), Shader::Find("Orlith/PostEffectBloom"));
  // A missing map is a normal state and logs no warning, unlike a map that cannot be read.
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Warning), 0u);
}

TEST_F(ShaderHolderTest, CleanReloadsTheBundleAndTheMap) {
  Open(kMap, {{"kit_bloom", "Orlith/PostEffectBloom"}});
  ShaderHolder& h = ShaderHolder::Singleton();
  // Once its bundle is unloaded, this pointer is only compared and not dereferenced.
  Shader* first = h.Find("Orlith/PostEffectBloom");
  h.Clean();
  AssetBundle::UnloadAllAssetBundles(true);
  // The new map gives the same shader name a different asset, so the name returned below shows
  // which of the two maps is in use.
  Open(R"({"data": [{"assetName": "kit_bloom2", "shaderName": "Orlith/PostEffectBloom"}]})",
       {{"kit_bloom2", "Orlith/PostEffectBloom"}});
  Shader* second = h.Find("Orlith/PostEffectBloom");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->FromAsset());
  EXPECT_EQ(h.BM()->GetAssetName("Orlith/PostEffectBloom"), "kit_bloom2");
  // One request came before Clean and one after it.
  EXPECT_EQ(bundleLoads, 2);

  // A world reset cleans the holder as well.
  Engine::World::Reset();
  // The source still returns the same bundle, but the holder must ask for it again, which makes
  // the third request.
  EXPECT_NE(h.Find("Orlith/PostEffectBloom"), second);
  EXPECT_EQ(bundleLoads, 3);
}

}  // namespace
}  // namespace Game
