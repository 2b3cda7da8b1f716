/*
 * Exercises the quality tiers from configuration to result: which lights are active, the ambient
 * colour, the bloom, the top light, the cube maps, and the blocks and materials of single
 * renderers. A test fills the two parallel arrays of an inactive Quality component, starts it with
 * StartQuality and then switches tiers through static calls. The current tier name, the shader
 * globals and the asset loading hook are static and therefore reset by the fixture. Assets come
 * through a stub that can hold its answers back, so that tests can let them arrive late or in the
 * wrong order.
 */
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetObjects.h"
#include "engine/assets/ObjectTemplates.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "framework/pools/ShaderHolder.h"
#include "framework/pools/UnreferenceAssetsField.h"
#include "render/kit/Quality.h"
#include "render/kit/QualityRenderer.h"
#include "render/kit/ShaderPropertyIds.h"
#include "render/kit/TopLightProjector.h"

namespace Orlith {
namespace {

using Engine::Color;
using Engine::Console;
using Engine::GameObject;
using Engine::LogType;
using Engine::Shader;
using Funcs = UnreferenceAssetFieldFuncs;

// Serves lazy asset keys from a table, at once or when the test answers.
struct AssetStub {
  // Raw pointers that the stub does not own; the fixture's cubes and materials keep the objects
  // alive.
  std::map<std::string, Engine::Object*> assets;
  // Requests in order of arrival. A key can occur more than once.
  std::vector<std::pair<std::string, Funcs::Completion>> pending;
  // Read at each request, so a change in the middle of a test affects only the requests that
  // follow.
  bool deferred = false;

  void Install() {
    // The hook holds a pointer to this stub, so it has to be cleared before the stub is destroyed.
    // A key without a table entry is answered with null, as for an asset that does not exist.
    Funcs::SerializeStringToAssetFunc = [this](const std::string& key, Funcs::Completion done) {
      if (deferred) {
        pending.emplace_back(key, std::move(done));
        return;
      }
      auto it = assets.find(key);
      done(it == assets.end() ? nullptr : it->second);
    };
  }
  void Answer(const std::string& key) {
    for (auto it = pending.begin(); it != pending.end(); ++it) {
      if (it->first != key) continue;
      // The completion is moved out and its entry erased before it runs, because it may ask for
      // another asset and so change the list being walked.
      auto done = std::move(it->second);
      pending.erase(it);
      // The table is read at the time of the answer, so an asset added after the request is still
      // found.
      auto found = assets.find(key);
      done(found == assets.end() ? nullptr : found->second);
      return;
    }
    // An answer nobody asked for fails the test, which also catches a request that was expected
    // but not made.
    ADD_FAILURE() << "no request for " << key;
  }
};

// A Quality object with tiers, each with its own sun, character sun, extra light and
// ambient colour under the Quality object, and a main camera.
class QualityTest : public ::testing::Test {
 protected:
  // Some tests call this again inside a loop to start over. That replaces the objects, but the
  // stub keeps its table, its pending requests and its deferred flag.
  void SetUp() override {
    Engine::World::Reset();
    Shader::ResetGlobals();
    Game::ShaderHolder::Singleton().Clean();
    Console::Clear();
    assets.Install();
    GameObject* camObject = GameObject::Create("MainCam");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<Engine::Camera>();
    root = GameObject::Create("Quality");
    // The object is made inactive before the component is added, so that Quality does not start
    // until the test has filled in its tiers.
    root->SetActive(false);
    quality = root->AddComponent<Quality>();
  }
  void TearDown() override {
    // The hook points into this fixture, so it must not outlive it.
    Funcs::SerializeStringToAssetFunc = nullptr;
    Shader::ResetGlobals();
  }

  struct TierLights {
    Engine::Light* sun;
    Engine::Light* characterSun;
    AdditionLight* extra;
  };

  template <class T>
  T* Child(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    // Parenting comes before the component, so a component made while the root is inactive starts
    // out inactive as well.
    go->transform()->SetParent(root->transform());
    return go->AddComponent<T>();
  }

  // Adds a tier with its lights; returns its index in the value array.
  size_t AddTier(const std::string& name, const Color& ambient) {
    QualitySetting s;
    s.sun = Child<Engine::Light>(name + "Sun");
    s.characterSun = Child<Engine::Light>(name + "CharSun");
    s.additionLights = {Engine::Ref<AdditionLight>(Child<AdditionLight>(name + "Extra"))};
    s.ambientLight = ambient;
    // A key and its value share an index, so both arrays must grow together.
    quality->qualitySettingKeys.push_back(name);
    quality->qualitySettingValues.push_back(std::move(s));
    return quality->qualitySettingValues.size() - 1;
  }
  // Tests keep the index and not a reference, because adding another tier can move the elements of
  // the array.
  QualitySetting& Tier(size_t i) { return quality->qualitySettingValues[i]; }
  // Find skips inactive objects, so a result means that the object and its parents are active.
  static bool Active(const std::string& name) { return GameObject::Find(name) != nullptr; }

  // Starts the Quality component (it activates the current tier).
  void StartQuality() {
    root->SetActive(true);
    Engine::World::Step(0.02f);
  }

  std::shared_ptr<QualityScene> SceneWithCubemap(const std::string& key) {
    auto scene = std::make_shared<QualityScene>();
    scene->enableReflectionCubemap = true;
    // Only the key is stored here; the cube map is requested when a tier that uses it is applied.
    scene->reflectionCubemap.SetAssetKey(key);
    return scene;
  }
  std::shared_ptr<QualityCharacter> CharacterWithCubemap(const std::string& key) {
    auto character = std::make_shared<QualityCharacter>();
    character->enableReflectionCubemap = true;
    character->reflectionCubemap.SetAssetKey(key);
    return character;
  }
  Engine::Cubemap* Cube(const std::string& key) {
    // The table keeps raw pointers, so each cube map has its own allocation and stays in place
    // when the vector grows.
    cubes.push_back(std::make_unique<Engine::Cubemap>(key));
    assets.assets[key] = cubes.back().get();
    return cubes.back().get();
  }
  Engine::Material* Mat(const std::string& key) {
    // The material is owned by the fixture and entered in the table by its key, so a test can
    // compare pointers after loading.
    materials.push_back(Engine::Material::Create("Orlith/Scene"));
    materials.back()->SetName(key);
    assets.assets[key] = materials.back().get();
    return materials.back().get();
  }

  AssetStub assets;
  std::vector<std::unique_ptr<Engine::Cubemap>> cubes;
  std::vector<std::shared_ptr<Engine::Material>> materials;
  GameObject* root = nullptr;
  Quality* quality = nullptr;
};

TEST_F(QualityTest, SharedLightingComesFromMiddleWhenConfiguredElseFromTheTierItself) {
  struct Case {
    bool withMiddle;
    std::string ambientFrom, charSunFrom, extraFrom;
  };
  // With Middle configured, High supplies only its own sun, while ambient colour, character sun
  // and extra light come from Middle. Without Middle, High supplies them all.
  for (const Case& c : {Case{true, "Middle", "Middle", "Middle"}, Case{false, "High", "High", "High"}}) {
    // The second case must not see the tiers, lights or current name of the first, so the world is
    // built anew.
    SetUp();
    AddTier("Low", Color(0.1f, 0.1f, 0.1f, 1));
    if (c.withMiddle) AddTier("Middle", Color(0.5f, 0.5f, 0.5f, 1));
    AddTier("High", Color(0.9f, 0.9f, 0.9f, 1));
    StartQuality();
    Quality::SetCurrentQuality("High");

    SCOPED_TRACE(c.withMiddle ? "with Middle" : "without Middle");
    const Color ambient = quality->GetSetting(c.ambientFrom)->ambientLight;
    EXPECT_EQ(Engine::RenderSettings::ambientLight(), ambient);
    EXPECT_TRUE(Active("HighSun")) << "the sun follows the tier";
    EXPECT_FALSE(Active("LowSun"));
    EXPECT_EQ(Active("MiddleSun"), false);
    for (const std::string tier : {"Low", "Middle", "High"}) {
      EXPECT_EQ(Active(tier + "CharSun"), tier == c.charSunFrom) << tier;
      EXPECT_EQ(Active(tier + "Extra"), tier == c.extraFrom) << tier;
    }
    EXPECT_EQ(Quality::GetActiveQualitySetting(), quality->GetSetting("High"));
    // Applying a tier clears its mark for pending changes.
    EXPECT_FALSE(quality->GetSetting("High")->IsDirty());
  }
}

TEST_F(QualityTest, SettingTheCurrentTierAgainActivatesNothing) {
  const size_t high = AddTier("High", Color(0.9f, 0.9f, 0.9f, 1));
  Tier(high).scene = SceneWithCubemap("cube");
  Cube("cube");
  StartQuality();
  Quality::SetCurrentQuality("High");
  const int writes = Shader::GlobalWriteCount(QualitySetting::sceneCubemapPropertyName);
  // Ambient colour and sun are put out of step with the tier on purpose: if the second switch
  // applied anything, it would set them back.
  Engine::RenderSettings::SetAmbientLight(Color::Black());
  GameObject::Find("HighSun")->SetActive(false);

  Quality::SetCurrentQuality("High");
  EXPECT_EQ(Shader::GlobalWriteCount(QualitySetting::sceneCubemapPropertyName), writes);
  EXPECT_EQ(Engine::RenderSettings::ambientLight(), Color::Black());
  EXPECT_FALSE(Active("HighSun"));
}

TEST_F(QualityTest, ATierSwitchWithoutAComponentOnlyStoresTheNameForTheNextToStart) {
  AddTier("Low", Color(0.1f, 0.1f, 0.1f, 1));
  Quality::SetCurrentQuality("Low");  // the component is not active yet: nothing applies
  EXPECT_EQ(Quality::GetActiveQualitySetting(), nullptr);
  StartQuality();
  // The component picks up the stored name when it starts, so a tier can be chosen before the
  // scene's Quality object is active.
  EXPECT_EQ(Quality::GetActiveQualitySetting(), quality->GetSetting("Low"));
  EXPECT_EQ(Engine::RenderSettings::ambientLight(), Color(0.1f, 0.1f, 0.1f, 1));

  // An unconfigured tier falls back to the default setting: white ambient.
  Quality::SetCurrentQuality("Ultra");
  // Compared by address: the fallback is one shared default object, not a copy made for the
  // unknown name.
  EXPECT_EQ(Quality::GetActiveQualitySetting(), &QualitySetting::defaultSetting());
  EXPECT_EQ(Engine::RenderSettings::ambientLight(), Color::White());

  // The static link to the component must go with it, or later calls would reach a destroyed
  // object.
  Engine::Object::DestroyImmediate(root);
  EXPECT_EQ(Quality::GetActiveQualitySetting(), nullptr) << "forgotten with its component";
  EXPECT_EQ(Quality::CurrentQualityCom(), nullptr);
  EXPECT_EQ(Quality::CurrentQuality(), "Ultra") << "the name outlives the component";
}

TEST_F(QualityTest, BloomIsConfiguredOnTheMainCameraOrDisabledWithoutBeingCreated) {
  const size_t low = AddTier("Low", Color::White());
  const size_t high = AddTier("High", Color::White());
  // The values differ from one another so that a mix-up of two fields would show up.
  auto bloom = std::make_shared<QualityBloom>();
  bloom->downSampleQuality = PostEffectBloom::DownSampleQuality::High;
  bloom->downSampleMultiple = 2;
  bloom->threshhold = 0.6f;
  bloom->intensity = 1.25f;
  bloom->blurQuality = PostEffectBloom::BlurQuality::High;
  bloom->blurSpread = 1.5f;
  bloom->blurIterations = 3;
  Tier(high).bloom = bloom;
  (void)low;
  GameObject* cam = Engine::Camera::Main()->gameObject();

  // Chosen before the start, so that no other tier is applied first and leaves a bloom behind.
  Quality::SetCurrentQuality("Low");
  StartQuality();
  EXPECT_EQ(cam->GetComponent<PostEffectBloom>(), nullptr) << "a tier without bloom creates none";

  Quality::SetCurrentQuality("High");
  PostEffectBloom* added = cam->GetComponent<PostEffectBloom>();
  ASSERT_NE(added, nullptr);
  EXPECT_TRUE(added->Enabled());
  EXPECT_EQ(added->downSampleQuality, PostEffectBloom::DownSampleQuality::High);
  EXPECT_EQ(added->downSampleMultiple, 2);
  EXPECT_FLOAT_EQ(added->threshhold, 0.6f);
  EXPECT_FLOAT_EQ(added->intensity, 1.25f);
  EXPECT_EQ(added->blurQuality, PostEffectBloom::BlurQuality::High);
  EXPECT_FLOAT_EQ(added->blurSpread, 1.5f);
  EXPECT_EQ(added->blurIterations, 3);

  Quality::SetCurrentQuality("Low");
  // The tier without bloom only disables the component. It stays on the camera, so returning to
  // High need not add a second one.
  EXPECT_FALSE(added->Enabled());
  EXPECT_EQ(cam->GetComponents<PostEffectBloom>().size(), 1u);
}

TEST_F(QualityTest, TheSceneTierDrivesTheTopLight) {
  const size_t high = AddTier("High", Color::White());
  auto scene = std::make_shared<QualityScene>();
  scene->enableTopLight = true;
  scene->topLightRange = 30.0f;
  scene->topLightIntensity = 0.75f;
  scene->topLightPower = 2.0f;
  Tier(high).scene = scene;
  Quality::SetCurrentQuality("High");
  StartQuality();
  // The projector is a single shared instance; the scene part of the tier switches it on and sets
  // its range, while intensity and power go to global shader values.
  EXPECT_TRUE(TopLightProjector::Instance()->Enabled());
  EXPECT_FLOAT_EQ(TopLightProjector::Instance()->Range(), 30.0f);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("ORL_SceneTopLightIntensity"), 0.75f);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("ORL_SceneTopLightPower"), 2.0f);
  // The scene part carries its own mark, apart from that of the tier that holds it.
  EXPECT_FALSE(scene->IsDirty());
}

// Two quick switches leave requests of both tiers open. Whatever the order of the answers, the
// maps of High must remain.
TEST_F(QualityTest, CubemapsArrivingOutOfOrderLeaveTheLaterSwitchsMaps) {
  for (const bool laterFirst : {true, false}) {
    SetUp();
    const size_t low = AddTier("Low", Color::White());
    const size_t high = AddTier("High", Color::White());
    Tier(low).scene = SceneWithCubemap("scene_low");
    Tier(low).character = CharacterWithCubemap("char_low");
    Tier(high).scene = SceneWithCubemap("scene_high");
    Tier(high).character = CharacterWithCubemap("char_high");
    for (const char* k : {"scene_low", "char_low", "scene_high", "char_high"}) Cube(k);
    // Set after the tiers are built and before the start, so that the stub holds back the requests
    // made by the switches.
    assets.deferred = true;
    StartQuality();  // "Middle" is not configured: the default setting clears both maps
    EXPECT_EQ(Shader::GetGlobalTexture(QualitySetting::sceneCubemapPropertyName), nullptr);

    Quality::SetCurrentQuality("Low");
    Quality::SetCurrentQuality("High");
    // When High is answered first, Low's maps arrive afterwards and would overwrite it if late
    // answers were not dropped.
    const std::vector<std::string> order =
        laterFirst ? std::vector<std::string>{"scene_high", "char_high", "scene_low", "char_low"}
                   : std::vector<std::string>{"scene_low", "char_low", "scene_high", "char_high"};
    for (const std::string& k : order) assets.Answer(k);

    SCOPED_TRACE(laterFirst ? "later switch answered first" : "in order");
    EXPECT_EQ(Shader::GetGlobalTexture(QualitySetting::sceneCubemapPropertyName),
              assets.assets["scene_high"]);
    EXPECT_EQ(Shader::GetGlobalTexture(QualitySetting::characterCubemapPropertyName),
              assets.assets["char_high"]);
  }
}

// A renderer with a property block on a layer, beside the Quality object.
class QualityBlockTest : public QualityTest {
 protected:
  RendererMaterialPropertyBlock* Block(int layer) {
    GameObject* go = GameObject::Create("Renderer" + std::to_string(layer));
    // The layer decides which light and which cube map a block receives, so it is set before the
    // tier is applied.
    go->SetLayer(layer);
    go->AddComponent<Engine::MeshRenderer>();
    return go->AddComponent<RendererMaterialPropertyBlock>();
  }
  static bool HasTexture(const RendererMaterialPropertyBlock& b, std::string_view name) {
    // Data is null as long as nothing was stored under -1, so the pointer is tested before the
    // lookup.
    const auto* d = b.Data(-1);
    return d && d->textures.Find(ShaderPropertyIds::Get(name)) != nullptr;
  }
  static const Engine::Object* Texture(const RendererMaterialPropertyBlock& b, std::string_view name) {
    // Needs data under -1, which this line does not test; the tests call it once a tier has been
    // applied to the block.
    const auto* t = b.Data(-1)->textures.Find(ShaderPropertyIds::Get(name));
    return t ? t->Get() : nullptr;
  }
  static const Color* ColorOf(const RendererMaterialPropertyBlock& b, std::string_view name) {
    const auto* d = b.Data(-1);
    // Null covers two cases, a block without data and a colour that is not set, so both count as
    // absent.
    return d ? d->colors.Find(ShaderPropertyIds::Get(name)) : nullptr;
  }

  // "Middle" and "High"; High's sun lights every layer but the characters' (9), its
  // character sun only the characters; both cube maps on.
  void Configure() {
    // Middle gets a different ambient colour so that a test can tell whose value reached a block.
    AddTier("Middle", Color(0.5f, 0.5f, 0.5f, 1));
    const size_t high = AddTier("High", Color(0.9f, 0.8f, 0.7f, 1));
    // ~(1 << 9) clears only bit 9, so layers 0 and 8 match the sun, while 1 << 9 leaves the
    // character sun with layer 9 alone.
    Tier(high).sun->SetCullingMask(~(1 << 9));
    Tier(high).sun->SetColor(Color(1, 0, 0, 1));
    Tier(high).characterSun->SetCullingMask(1 << 9);
    Tier(high).characterSun->SetColor(Color(0, 0, 1, 1));
    Tier(high).scene = SceneWithCubemap("scene_cube");
    Tier(high).character = CharacterWithCubemap("char_cube");
    Cube("scene_cube");
    Cube("char_cube");
    StartQuality();
  }
};

TEST_F(QualityBlockTest, EachLayerGetsItsOwnCubemapMainLightAndTheTiersOwnAmbient) {
  Configure();
  struct Case {
    int layer;
    bool sceneCube, charCube;
    Color lightColor;
  };
  // Layer 8 takes the scene map and 9 the character map; 0 takes neither but is still lit by the
  // red sun.
  const std::vector<Case> cases = {
      {8, true, false, Color(1, 0, 0, 1)},
      {9, false, true, Color(0, 0, 1, 1)},
      {0, false, false, Color(1, 0, 0, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("layer " + std::to_string(c.layer));
    RendererMaterialPropertyBlock* b = Block(c.layer);
    // The tier is given by name and applied to this block alone; the current tier is still Middle.
    Quality::ActivityRendererQuality("High", b);
    EXPECT_EQ(HasTexture(*b, QualitySetting::sceneCubemapPropertyName), c.sceneCube);
    EXPECT_EQ(HasTexture(*b, QualitySetting::characterCubemapPropertyName), c.charCube);
    if (c.sceneCube) {
      EXPECT_EQ(Texture(*b, QualitySetting::sceneCubemapPropertyName), assets.assets["scene_cube"]);
    }
    if (c.charCube) {
      EXPECT_EQ(Texture(*b, QualitySetting::characterCubemapPropertyName), assets.assets["char_cube"]);
    }
    ASSERT_NE(ColorOf(*b, "_LightColor0"), nullptr);
    EXPECT_EQ(*ColorOf(*b, "_LightColor0"), c.lightColor);
    ASSERT_NE(ColorOf(*b, "glstate_lightmodel_ambient"), nullptr);
    // A block carries the ambient colour of its own tier, unlike the global ambient colour, which
    // comes from Middle when that is configured.
    EXPECT_EQ(*ColorOf(*b, "glstate_lightmodel_ambient"), Color(0.9f, 0.8f, 0.7f, 1)) << "not Middle's";
    ASSERT_NE(ColorOf(*b, "ORL_GAdditionLightColor0"), nullptr);
  }
}

TEST_F(QualityBlockTest, ALightNoLayerTakesRemovesTheMainLightAndAnAbsentExtraClearsItsSlot) {
  Configure();
  RendererMaterialPropertyBlock* b = Block(9);
  Quality::ActivityRendererQuality("High", b);
  ASSERT_NE(ColorOf(*b, "_LightColor0"), nullptr);
  QualitySetting* high = quality->GetSetting("High");
  // A mask of 0 matches no layer, and High's sun leaves out layer 9, so no main light remains for
  // this block.
  high->characterSun->SetCullingMask(0);
  // The list keeps one entry, but an empty one. The colour written earlier to slot 0 must be
  // removed, or the block would stay lit by a light that is gone.
  high->additionLights = {Engine::Ref<AdditionLight>()};
  Quality::ActivityRendererQuality("High", b);
  EXPECT_EQ(ColorOf(*b, "_LightColor0"), nullptr);
  EXPECT_EQ(ColorOf(*b, "ORL_GAdditionLightColor0"), nullptr);
}

TEST_F(QualityBlockTest, ABlockWaitsForItsCubemapAndACleanSupersedesTheRequest) {
  Configure();
  assets.deferred = true;
  RendererMaterialPropertyBlock* b = Block(8);
  Quality::ActivityRendererQuality("High", b);
  // The open request holds the block back, so the tier's values reach the renderer together with
  // the map and not in part.
  EXPECT_EQ(b->DelayActiveCount(), 1);
  assets.Answer("scene_cube");
  EXPECT_EQ(b->DelayActiveCount(), 0);
  EXPECT_EQ(Texture(*b, QualitySetting::sceneCubemapPropertyName), assets.assets["scene_cube"]);

  // A new field (a new load) for the tier, cleaned before it arrives: the late map is dropped.
  quality->GetSetting("High")->scene->reflectionCubemap.SetAssetKey("scene_cube");
  Quality::ActivityRendererQuality("High", b);
  Quality::DeactivityRendererQuality(b);
  assets.Answer("scene_cube");
  // The delay has to be released although the map was dropped, or the block would never send
  // another change.
  EXPECT_EQ(b->DelayActiveCount(), 0);
  EXPECT_FALSE(HasTexture(*b, QualitySetting::sceneCubemapPropertyName));
}

TEST_F(QualityBlockTest, AFixedTierOutsideTheNamesLeavesTheBlockClean) {
  Configure();
  Quality::SetCurrentQuality("High");
  RendererMaterialPropertyBlock* b = Block(8);
  auto config = std::make_shared<QualityMaterialConfig>();
  config->matKeys = {"High"};
  config->matValues = {UnreferenceMaterialField("mat_high")};
  Mat("mat_high");
  // The object is switched off while the component is set up, so that QualityRenderer first
  // becomes active with its tier and config in place.
  b->gameObject()->SetActive(false);
  auto* qr = b->gameObject()->AddComponent<QualityRenderer>();
  qr->SetFixedQuality("High");  // before the config, so nothing is asked for yet
  qr->materialConfig = config;
  b->gameObject()->SetActive(true);
  ASSERT_NE(ColorOf(*b, "glstate_lightmodel_ambient"), nullptr) << "a fixed current tier lights the block";

  qr->SetFixedQuality("Ultra");
  // The data object itself remains after the removals, so the test checks that it is empty and not
  // that it is gone.
  const auto* d = b->Data(-1);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->isEmpty()) << "ambient, lights and cube maps all removed";
  EXPECT_FALSE(qr->IsLoading());
  EXPECT_EQ(Console::Count(LogType::Warning, "no material for tier 'Ultra'"), 1u);
}

TEST_F(QualityTest, RenderersTakeTheCurrentTiersMaterialAndDropALateOne) {
  auto config = std::make_shared<QualityMaterialConfig>();
  config->matKeys = {"Low", "High"};
  config->matValues = {UnreferenceMaterialField("mat_low"), UnreferenceMaterialField("mat_high")};
  Engine::Material* low = Mat("mat_low");
  Engine::Material* high = Mat("mat_high");
  AddTier("Low", Color::White());
  AddTier("High", Color::White());
  StartQuality();
  GameObject* go = GameObject::Create("Rock");
  auto* mesh = go->AddComponent<Engine::MeshRenderer>();
  go->SetActive(false);
  auto* qr = go->AddComponent<QualityRenderer>();
  qr->materialConfig = config;
  // The current tier is the default, Middle, for which the config has no key, so this first
  // activation finds no material.
  go->SetActive(true);
  EXPECT_EQ(qr->AppliedQuality(), "") << "no Middle material: forgotten, and logged";
  EXPECT_FALSE(qr->IsLoading());
  EXPECT_EQ(Console::Count(LogType::Warning, "no material for tier 'Middle' on 'Rock'"), 1u);

  assets.deferred = true;
  // The switch reaches renderers that are already active; none of them has to be asked by the
  // test.
  Quality::SetCurrentQuality("Low");
  EXPECT_TRUE(qr->IsLoading());
  Quality::SetCurrentQuality("High");
  // High is answered while the older request for Low is still open. IsLoading turns false because
  // only the latest request counts.
  assets.Answer("mat_high");
  EXPECT_EQ(mesh->sharedMaterial().get(), high);
  EXPECT_FALSE(qr->IsLoading());
  // The late answer must not change the mesh, whose tier has moved on to High.
  assets.Answer("mat_low");
  EXPECT_EQ(mesh->sharedMaterial().get(), high) << "the superseded tier's material is dropped";

  assets.deferred = false;
  Quality::SetCurrentQuality("Low");
  EXPECT_EQ(mesh->sharedMaterial().get(), low) << "loaded once, answered at once";
}

TEST_F(QualityTest, AnAbsentMaterialIsLoggedAndForgottenSoAskingAgainRetries) {
  auto config = std::make_shared<QualityMaterialConfig>();
  config->matKeys = {"Middle"};
  // The table has no entry for this key yet, so the stub answers null at once.
  config->matValues = {UnreferenceMaterialField("mat_late")};
  GameObject* go = GameObject::Create("Tree");
  auto* mesh = go->AddComponent<Engine::MeshRenderer>();
  go->SetActive(false);
  auto* qr = go->AddComponent<QualityRenderer>();
  qr->materialConfig = config;
  go->SetActive(true);
  EXPECT_FALSE(qr->IsLoading());
  // The applied tier is emptied after the failure. If Middle stayed recorded, the later call would
  // take it as done and not try again.
  EXPECT_EQ(qr->AppliedQuality(), "");
  EXPECT_EQ(Console::Count(LogType::Warning, "no material for tier 'Middle' on 'Tree'"), 1u);

  config->matValues[0].SetAssetKey("mat_late");  // the bundle is there now: a new load
  Engine::Material* late = Mat("mat_late");
  // The tier has not changed, so this direct call is what makes the renderer ask again.
  qr->ActiveQualitySetting();
  EXPECT_EQ(mesh->sharedMaterial().get(), late);
  EXPECT_EQ(qr->AppliedQuality(), "Middle");
}

TEST_F(QualityTest, TheTierTablePairsUpToTheShorterArrayAndKeepsTheFirstOfADuplicate) {
  struct Case {
    std::vector<std::string> keys;
    size_t values;
    std::vector<std::string> configured, missing;
    const char* warning;
  };
  // Three names with two values leave High without a configuration, one name with three values
  // leaves two values unused, and a repeated name is looked up at its first position.
  const std::vector<Case> cases = {
      {{"Low", "Middle", "High"}, 2, {"Low", "Middle"}, {"High"}, "3 tier names and 2 configurations"},
      {{"Low"}, 3, {"Low"}, {"Middle", "High"}, "1 tier names and 3 configurations"},
      {{"High", "Low", "High"}, 3, {"High", "Low"}, {"Middle"}, "tier 'High' is configured twice"},
  };
  for (const Case& c : cases) {
    SetUp();
    quality->qualitySettingKeys = c.keys;
    quality->qualitySettingValues.resize(c.values);
    // Each entry gets its own red value, 0, 0.25 and 0.5, so the colour tells which entry was
    // applied.
    for (size_t i = 0; i < c.values; ++i)
      quality->qualitySettingValues[i].ambientLight = Color(static_cast<float>(i) / 4.0f, 0, 0, 1);
    StartQuality();
    SCOPED_TRACE(c.warning);
    for (const std::string& name : c.configured) EXPECT_NE(quality->GetSetting(name), nullptr) << name;
    for (const std::string& name : c.missing) EXPECT_EQ(quality->GetSetting(name), nullptr) << name;
    // The check runs after all lookups: the warning comes once, not again with each GetSetting.
    EXPECT_EQ(Console::Count(LogType::Warning, c.warning), 1u);
  }
  // The duplicate keeps the first: "High" is entry 0.
  EXPECT_EQ(quality->GetSetting("High"), &quality->qualitySettingValues[0]);
  // The world of the last case is still in place. Entry 0 gives black, while the duplicate at
  // entry 2 would give 0.5 red.
  Quality::SetCurrentQuality("High");
  EXPECT_EQ(Engine::RenderSettings::ambientLight(), Color(0, 0, 0, 1));
}

TEST_F(QualityTest, ATemplateConfiguresTheTiersWithTheLightsOfItsTree) {
  // The template names its components by text, so their types have to be registered before the
  // tree is built.
  Engine::Light::RegisterComponentType();
  AdditionLight::RegisterComponentType();
  Quality::RegisterComponentType();
  // Lights are given as paths below the object that carries the Quality component, either as a
  // plain string or as an object with path and component.
  const char* text = R"({"name": "Tiers", "children": [
      {"name": "Sun", "components": [{"type": "Light"}]},
      {"name": "Rim", "components": [{"type": "Orlith.AdditionLight", "fields": {"layer": 2}}]}],
    "components": [{"type": "Orlith.Quality", "fields": {
      "qualitySettingKeys": ["Low", "High"],
      "qualitySettingValues": [
        {"ambientLight": [0.2, 0.2, 0.2]},
        {"ambientLight": [0.9, 0.8, 0.7, 1], "sun": "Sun", "additionLights": ["Rim", null],
         "scene": {"enableTopLight": true, "topLightRange": 25, "reflectionCubemap": "sky"},
         "bloom": {"intensity": 1.5, "blurIterations": 2, "downSampleQuality": 2}}],
      "shadowSetting": {"direction": [30, 60, 0], "strength": 0.5},
      "sceneSun": {"path": "Sun", "component": "Light"}}}]})";
  std::string error;
  GameObject* go = Engine::BuildObjectTree(nlohmann::json::parse(text), nullptr, nullptr, nullptr, error);
  // On failure the builder returns null and puts the reason in error, which is printed here.
  ASSERT_NE(go, nullptr) << error;
  auto* q = go->GetComponent<Quality>();
  ASSERT_NE(q, nullptr);
  QualitySetting* low = q->GetSetting("Low");
  QualitySetting* high = q->GetSetting("High");
  ASSERT_TRUE(low && high);
  // The template gives three numbers for this colour, so alpha is filled in as 1.
  EXPECT_EQ(low->ambientLight, Color(0.2f, 0.2f, 0.2f, 1));
  // A part that the template leaves out stays null, which means the tier does not have it; it is
  // not built from defaults.
  EXPECT_EQ(low->scene, nullptr);
  EXPECT_EQ(low->bloom, nullptr);
  EXPECT_EQ(high->sun.Get(), go->transform()->Find("Sun")->gameObject()->GetComponent<Engine::Light>());
  // The null entry is kept, so the position of each light, and with it its slot in the shader,
  // does not shift.
  ASSERT_EQ(high->additionLights.size(), 2u);
  EXPECT_NE(high->additionLights[0].Get(), nullptr);
  EXPECT_EQ(high->additionLights[1].Get(), nullptr) << "a null entry is an absent light";
  ASSERT_NE(high->scene, nullptr);
  EXPECT_TRUE(high->scene->enableTopLight);
  EXPECT_FLOAT_EQ(high->scene->topLightRange, 25.0f);
  EXPECT_FLOAT_EQ(high->scene->topLightIntensity, 0.5f) << "left out: the default";
  EXPECT_EQ(high->scene->reflectionCubemap.AssetKey(), "sky");
  ASSERT_NE(high->bloom, nullptr);
  EXPECT_FLOAT_EQ(high->bloom->intensity, 1.5f);
  EXPECT_EQ(high->bloom->blurIterations, 2);
  // The enum is written as a number in the template, and 2 stands for High.
  EXPECT_EQ(high->bloom->downSampleQuality, PostEffectBloom::DownSampleQuality::High);
  // The template sets 0.5 in the shadow setting, but a scene sun is present and takes precedence.
  EXPECT_FLOAT_EQ(q->Strength(), 1.0f) << "the scene sun's own strength";
  EXPECT_EQ(q->shadowSetting.direction, glm::vec3(30, 60, 0));
  EXPECT_NE(q->SceneSun(), nullptr);
}

TEST_F(QualityTest, QualityNamesAreReplacedOnlyByThreeNamesAndGiveTheDefault) {
  EXPECT_EQ(Quality::DefaultQuality(), "Middle");
  EXPECT_EQ(Quality::CurrentQuality(), "Middle");
  Quality::SetQualityNames({"Fast", "Fair", "Fine"});
  // The default is the second of the three names.
  EXPECT_EQ(Quality::DefaultQuality(), "Fair");
  // A list of the wrong length is refused with an exception, and the names in use stay as they
  // were.
  EXPECT_THROW(Quality::SetQualityNames({"Only"}), std::invalid_argument);
  EXPECT_EQ(Quality::QualityNames.size(), 3u);
  // The names are static, so the world reset has to restore them, or they would carry over into
  // other tests.
  Engine::World::Reset();
  EXPECT_EQ(Quality::DefaultQuality(), "Middle");
}

TEST_F(QualityTest, ShadowDirectionAndStrengthFollowTheSceneSunElseTheShadowSetting) {
  quality->shadowSetting.direction = {40, 20, 0};
  quality->shadowSetting.strength = 0.3f;
  EXPECT_EQ(quality->ShadowDirection(), glm::vec3(40, 20, 0));
  // Without a scene sun the value is stored in the shadow setting, and the getter reads it back
  // from there.
  quality->SetStrength(0.6f);
  EXPECT_FLOAT_EQ(quality->Strength(), 0.6f);

  auto* sun = Child<Engine::Light>("SceneSun");
  sun->transform()->SetEulerAngles({60, 30, 0});
  quality->sceneSun = sun;
  const glm::vec3 d = quality->ShadowDirection();
  EXPECT_NEAR(d.x, 60, 1e-3f);
  EXPECT_NEAR(d.y, 30, 1e-3f);
  // With a scene sun, writes go to the light instead. The 0.6 stored before stays untouched in the
  // shadow setting.
  quality->SetStrength(0.25f);
  EXPECT_FLOAT_EQ(sun->shadowStrength(), 0.25f);
  EXPECT_FLOAT_EQ(quality->shadowSetting.strength, 0.6f);
}

}  // namespace
}  // namespace Orlith
