/*
 * Checks how keyword sets, the shared cache of material variants and the renderer wrapper work
 * together. A wrapper's pass lets the effect managers run first, where they may add keywords and
 * fill a property block. It then gives the engine renderer one cached variant per material slot,
 * chosen by source material, queue and keywords. The world, the cache, the keyword names and the
 * manager pointer are shared by the whole process, so the fixture sets them afresh before each of
 * its tests.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "render/effects/RendererMaterialVariantCache.h"
#include "render/effects/ShaderKeywords.h"
#include "render/effects/VelmoraRenderer.h"

namespace {

using Engine::Material;
using Velmora::RenderEffect;
using Velmora::RenderEffectManager;
using Velmora::ShaderKeywords;
using Velmora::VelmoraRenderer;

// Reads the set through its own iteration, so a comparison with the result checks the ascending
// order as well as the contents.
std::vector<int> Indices(ShaderKeywords k) {
  std::vector<int> out;
  for (int i : k) out.push_back(i);
  return out;
}

// Sets one bit per index, so the order of the arguments leaves no trace: {31, 0, 5} reads back as
// 0, 5, 31.
ShaderKeywords Of(std::initializer_list<int> indices) {
  ShaderKeywords k;
  for (int i : indices) k.SetKeyword(i);
  return k;
}

TEST(ShaderKeywordsTest, SetsEnumerateMergeAndToggle) {
  EXPECT_EQ(Indices(Of({31, 0, 5})), (std::vector<int>{0, 5, 31}));
  EXPECT_TRUE(Indices(ShaderKeywords{}).empty());

  ShaderKeywords::Enumerator e = Of({0, 5, 31}).GetEnumerator();
  while (e.MoveNext()) {
  }
  // An enumerator that has run out must go on returning false. Reset puts it before the first
  // index, so MoveNext has to succeed once more before Current is read.
  EXPECT_FALSE(e.MoveNext());
  e.Reset();
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current(), 0);

  ShaderKeywords merged = Of({2, 3});
  merged.Merge(Of({1, 2}));
  EXPECT_EQ(merged, Of({1, 2, 3}));

  ShaderKeywords toggled = Of({2});
  // Toggling a keyword that is set clears it, which must leave a set equal to a new one and not
  // just one that enumerates as empty.
  toggled.ToggleKeyword(2);
  EXPECT_EQ(toggled, ShaderKeywords{});
  EXPECT_EQ(toggled.GetHashCode(), 0);
  // The hash follows the bit mask: index 31 alone gives 0x80000000, which as an int is negative.
  // Callers must not expect a hash of 0 or more.
  EXPECT_EQ(Of({31}).GetHashCode(), static_cast<int>(0x80000000u));
}

TEST(ShaderKeywordsTest, IndicesOutsideTheRangeActModuloThirtyTwoWithAnAssertion) {
  // The count further down covers the whole console, so messages from earlier tests have to go
  // first.
  Engine::Console::Clear();
  struct Case {
    int index;
    int bit;
  };
  // The low five bits of the index decide: 33 is 32 + 1 and sets bit 1, -1 has all low bits set
  // and sets bit 31, and 64 wraps to bit 0.
  for (const Case c : {Case{33, 1}, Case{-1, 31}, Case{64, 0}}) {
    ShaderKeywords k;
    k.SetKeyword(c.index);
    EXPECT_EQ(Indices(k), std::vector<int>{c.bit}) << c.index;
    EXPECT_TRUE(k.HasKeyword(c.bit));
  }
  // One assertion for each of the three SetKeyword calls. HasKeyword above is asked with the
  // wrapped bit, which is in range and adds none.
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Assert, "outside 0..31"), 3u);

  ShaderKeywords::SetKeywordName(7, "ORL_GLOW");
  EXPECT_EQ(ShaderKeywords::GetKeywordName(7), "ORL_GLOW");
  EXPECT_EQ(ShaderKeywords::GetKeywordName(8), "");
  // Names are stricter than bits: an index outside the range throws here instead of wrapping.
  EXPECT_THROW(ShaderKeywords::SetKeywordName(32, "x"), std::out_of_range);
  EXPECT_THROW(ShaderKeywords::GetKeywordName(-1), std::out_of_range);
}

// A manager that adds one keyword per effect that applies and records its calls.
class KeywordManager : public RenderEffectManager {
 public:
  // Tests compare this list in order and clear it to look at a single pass. Its length also
  // supplies the number written to the property block.
  std::vector<std::string> calls;
  void SetupRendererStart(VelmoraRenderer&, ShaderKeywords&, Velmora::PropertyBlockSlot&) override {
    calls.push_back("start");
  }
  void SetupRendererEffect(VelmoraRenderer&, RenderEffect& effect, ShaderKeywords& k,
                           Velmora::PropertyBlockSlot& block) override;
  void SetupRendererEnd(VelmoraRenderer&, ShaderKeywords&, Velmora::PropertyBlockSlot&) override {
    calls.push_back("end");
  }
};

// An effect that finds its manager through a static pointer, so a single assignment moves the
// effects of this type to another manager, or to none with null.
class KeywordEffect : public RenderEffect {
 public:
  // Not owned: it points at a manager on a test's stack. The fixture sets it to null before and
  // after each test so that it does not outlive that manager.
  static inline KeywordManager* manager = nullptr;
  bool isStatic = false;
  int keyword = 0;
  bool applies = true;
  bool IsStatic() const override { return isStatic; }
  RenderEffectManager* EffectManager() const override { return manager; }
  bool IsTakeEffect(VelmoraRenderer&) override { return applies; }
};

// Defined after KeywordEffect because the cast below needs the complete type.
void KeywordManager::SetupRendererEffect(VelmoraRenderer&, RenderEffect& effect, ShaderKeywords& k,
                                         Velmora::PropertyBlockSlot& block) {
  // Unchecked cast: it holds as long as just KeywordEffect objects return this manager.
  auto& e = static_cast<KeywordEffect&>(effect);
  calls.push_back("effect " + std::to_string(e.keyword));
  k.SetKeyword(e.keyword);
  // The slot may arrive empty, so the first effect to write creates the block and later ones that
  // find it filled write into the same block.
  if (!block) block = std::make_unique<Engine::MaterialPropertyBlock>();
  // The entry for this effect is already in the list, so the value is its position counted from 1,
  // and the last effect of a pass overwrites the earlier ones.
  block->SetFloat("_Effects", static_cast<float>(calls.size()));
}

class RendererWrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    // The cache is a single instance. Variants left from another test would upset the counts and
    // the comparisons of identity.
    Velmora::RendererMaterialVariantCache::Instance().Clear();
    // Gives index n the name KWn, so that a keyword set by index can be looked up by name on the
    // finished variant.
    for (int i = 0; i < 32; ++i) ShaderKeywords::SetKeywordName(i, "KW" + std::to_string(i));
    KeywordEffect::manager = nullptr;
  }
  void TearDown() override { KeywordEffect::manager = nullptr; }

  // Returns a wrapper that has already had its creation pass. The engine renderer starts with
  // `original`, while `mats` are the sources from which its variants are made.
  VelmoraRenderer* Wrap(const std::string& name, std::vector<std::shared_ptr<Material>> mats,
                        int queue = -1) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->AddComponent<Engine::Renderer>()->SetSharedMaterials(original);
    // The wrapper runs one pass when it is created: give it its materials first.
    go->SetActive(false);
    auto* w = go->AddComponent<VelmoraRenderer>();
    w->SetMaterials(std::move(mats));
    w->SetRenderQueue(queue);
    go->SetActive(true);
    return w;
  }
  KeywordEffect* Effect(int keyword, bool isStatic) {
    // Effects register when they wake: set them up on an inactive object first.
    Engine::GameObject* go = Engine::GameObject::Create("Effect" + std::to_string(keyword));
    go->SetActive(false);
    auto* e = go->AddComponent<KeywordEffect>();
    e->keyword = keyword;
    e->isStatic = isStatic;
    go->SetActive(true);
    return e;
  }

  // The materials a renderer has before its wrapper acts. A renderer that still holds them shows
  // that no pass has assigned anything.
  std::vector<std::shared_ptr<Material>> original{Material::Create("Own")};
  std::shared_ptr<Material> skin = Material::Create("Skin");
  std::shared_ptr<Material> hair = Material::Create("Hair");
};

TEST_F(RendererWrapperTest, VariantsAreSharedPerSourceQueueAndKeywords) {
  // An explicit queue on the source lets the check below tell a copied queue from one the variant
  // chose.
  skin->SetRenderQueue(2000);
  VelmoraRenderer* a = Wrap("A", {skin, nullptr, hair});
  VelmoraRenderer* b = Wrap("B", {skin});
  VelmoraRenderer* c = Wrap("C", {skin}, 3000);
  a->RenderPass();
  b->RenderPass();
  c->RenderPass();
  const auto& am = a->EngineRenderer()->sharedMaterials();
  ASSERT_EQ(am.size(), 3u);
  EXPECT_EQ(am[1], nullptr);  // a null slot stays null
  EXPECT_NE(am[0], skin);
  // A and B ask with the same source, queue -1 and no keywords, so they must get one and the same
  // object. C differs in its queue alone and gets another.
  EXPECT_EQ(am[0], b->EngineRenderer()->sharedMaterials()[0]);
  EXPECT_EQ(am[0]->RenderQueue(), 2000);  // -1 keeps the source's queue
  // Do-not-save: saved neither with a scene nor as an asset, and kept by the sweep of
  // unreferenced assets.
  EXPECT_EQ(am[0]->hideFlags(), Engine::HideFlags::DontSaveInEditor | Engine::HideFlags::DontSaveInBuild |
                                    Engine::HideFlags::DontUnloadUnusedAsset);
  EXPECT_EQ(c->EngineRenderer()->sharedMaterials()[0]->RenderQueue(), 3000);
  EXPECT_NE(c->EngineRenderer()->sharedMaterials()[0], am[0]);

  // Changes the key for B alone; A is not passed again and keeps the variant without keywords.
  b->SetKeyword(4);
  b->RenderPass();
  const auto& bm = b->EngineRenderer()->sharedMaterials()[0];
  EXPECT_NE(bm, am[0]);
  EXPECT_TRUE(bm->IsKeywordEnabled("KW4"));

  // A destroyed variant is built again on the next request.
  const int oldId = bm->GetInstanceID();
  // Destroys the engine object behind the cache's back. The cache still has an entry for this key
  // and must notice that its variant is dead.
  Engine::Object::DestroyImmediate(bm.get());
  b->RenderPass();
  EXPECT_NE(b->EngineRenderer()->sharedMaterials()[0]->GetInstanceID(), oldId);
  EXPECT_TRUE(b->EngineRenderer()->sharedMaterials()[0]->IsAlive());
}

TEST_F(RendererWrapperTest, TheCacheKeepsEveryKeysVariantAsItGrowsAndRebuildsOnlyADestroyedOne) {
  auto& cache = Velmora::RendererMaterialVariantCache::Instance();
  // Enough keys to grow the table several times, over two sources and two queues.
  struct Key {
    std::shared_ptr<Material> source;
    int queue;
    ShaderKeywords keywords;
  };
  std::vector<Key> keys;
  keys.reserve(300);
  // All 300 keys differ. Six neighbouring values of i share i / 6 and run through the six pairs of
  // source and queue: i = 0 gives hair with -1, i = 1 skin with 3000, i = 5 skin with 2450, and i
  // = 6 starts again with hair, -1 and keyword value 1.
  for (int i = 0; i < 300; ++i)
    keys.push_back({i % 2 ? skin : hair,
                    (i % 3 == 0   ? -1
                     : i % 3 == 1 ? 3000
                                  : 2450),
                    ShaderKeywords(i / 6)});
  std::vector<std::shared_ptr<Material>> first;
  first.reserve(keys.size());
  for (const Key& k : keys) first.push_back(cache.GetVariant(*k.source, k.queue, k.keywords));
  EXPECT_EQ(cache.Count(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(i);
    // The table has grown since the early keys were stored, so this second request also checks
    // that growth moved their entries without losing or rebuilding them.
    EXPECT_EQ(cache.GetVariant(*keys[i].source, keys[i].queue, keys[i].keywords), first[i]);
    EXPECT_EQ(first[i]->RenderQueue(), keys[i].queue == -1 ? keys[i].source->RenderQueue() : keys[i].queue);
    // Compares all the keyword names, so a variant with one keyword too many fails as well as one
    // that lacks a keyword.
    for (int k = 0; k < ShaderKeywords::kKeywordCount; ++k)
      EXPECT_EQ(first[i]->IsKeywordEnabled("KW" + std::to_string(k)), keys[i].keywords.HasKeyword(k));
  }
  // Looks at each pair once, 300 * 299 / 2 = 44850 in all. ASSERT stops at the first clash instead
  // of reporting thousands.
  for (std::size_t i = 0; i < first.size(); ++i)
    for (std::size_t j = i + 1; j < first.size(); ++j) ASSERT_NE(first[i], first[j]) << i << " " << j;

  // A destroyed variant is built again for its key alone, in the same entry.
  Engine::Object::DestroyImmediate(first[137].get());
  const std::shared_ptr<Material> again =
      cache.GetVariant(*keys[137].source, keys[137].queue, keys[137].keywords);
  // `first` still holds the destroyed variant's memory, so the new one cannot land at the same
  // address and a comparison of pointers is enough.
  EXPECT_NE(again, first[137]);
  EXPECT_TRUE(again->IsAlive());
  EXPECT_EQ(cache.Count(), keys.size());
  // Key 136 has the same keyword value as 137, 22, but another source and queue. Its variant must
  // survive the rebuild next to it.
  EXPECT_EQ(cache.GetVariant(*keys[136].source, keys[136].queue, keys[136].keywords), first[136]);

  const std::uint32_t generation = Velmora::RendererMaterialVariantCache::Generation();
  cache.Clear();
  EXPECT_EQ(cache.Count(), 0u);
  // A refilled cache can reach its old count again, so the count does not reveal a Clear; the
  // generation has to.
  EXPECT_NE(Velmora::RendererMaterialVariantCache::Generation(), generation);
  EXPECT_NE(cache.GetVariant(*keys[0].source, keys[0].queue, keys[0].keywords), first[0]);
  EXPECT_EQ(cache.Count(), 1u);
}

TEST_F(RendererWrapperTest, APassAfterAChangeOfItsKeyGivesTheCachesVariantForTheNewKey) {
  auto& cache = Velmora::RendererMaterialVariantCache::Instance();
  KeywordManager manager;
  struct Case {
    const char* change;
    std::function<void(VelmoraRenderer&)> apply;
    // Whether the second pass must leave the very same material on the renderer.
    bool sameVariant;
  };
  const Case cases[] = {
      {"nothing", [](VelmoraRenderer&) {}, true},
      {"the same queue again", [](VelmoraRenderer& w) { w.SetRenderQueue(w.RenderQueue()); }, true},
      {"materials", [&](VelmoraRenderer& w) { w.SetMaterials(std::vector<std::shared_ptr<Material>>{hair}); },
       false},
      {"queue", [](VelmoraRenderer& w) { w.SetRenderQueue(w.RenderQueue() + 1); }, false},
      {"wrapper keyword", [](VelmoraRenderer& w) { w.SetKeyword(6); }, false},
      {"cache emptied", [&](VelmoraRenderer&) { cache.Clear(); }, false},
      // Last: the manager stays in the pass from here on.
      {"a manager's keyword",
       [&](VelmoraRenderer&) {
         KeywordEffect::manager = &manager;
         Effect(9, false);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    KeywordEffect::manager = nullptr;
    VelmoraRenderer* w = Wrap(c.change, {skin}, 3000);
    w->RenderPass();
    // A copy of the shared_ptr, not a reference into the list: it keeps the old variant's memory
    // in use, so a new variant cannot get its address and pass for the same one.
    const std::shared_ptr<Material> before = w->EngineRenderer()->sharedMaterials()[0];
    c.apply(*w);
    w->RenderPass();
    const std::shared_ptr<Material> after = w->EngineRenderer()->sharedMaterials()[0];
    // The wrapper's own keywords do not include what managers add during a pass, so keyword 9 is
    // added by hand to get the full key.
    ShaderKeywords keywords = w->Keywords();
    if (KeywordEffect::manager) keywords.SetKeyword(9);
    // Asking the cache with the expected key after the pass returns the stored variant, so
    // equality proves that the pass used exactly this key.
    EXPECT_EQ(after, cache.GetVariant(*w->Materials()->at(0), w->RenderQueue(), keywords));
    EXPECT_EQ(after == before, c.sameVariant);
  }
}

TEST_F(RendererWrapperTest, AWrapperMadeInCodeTakesItsCreationPassWhenItsMaterialsArrive) {
  Engine::GameObject* go = Engine::GameObject::Create("Coded");
  auto* renderer = go->AddComponent<Engine::Renderer>();
  renderer->SetSharedMaterials(original);
  auto* w = go->AddComponent<VelmoraRenderer>();  // wakes with no materials
  EXPECT_EQ(renderer->sharedMaterials(), original);
  // No RenderPass call follows: setting the first materials must itself run the pass that could
  // not be done on waking.
  w->SetMaterials(std::vector<std::shared_ptr<Material>>{skin});
  ASSERT_EQ(renderer->sharedMaterials().size(), 1u);
  const std::shared_ptr<Material> variant = renderer->sharedMaterials()[0];
  EXPECT_NE(variant, skin);
  EXPECT_EQ(variant->GetShader(), skin->GetShader());

  // Only once: later changes wait for the next camera, as for any wrapper.
  w->SetMaterials(std::vector<std::shared_ptr<Material>>{hair});
  EXPECT_EQ(renderer->sharedMaterials()[0], variant);
  w->RenderPass();
  EXPECT_EQ(renderer->sharedMaterials()[0]->GetShader(), hair->GetShader());
}

TEST_F(RendererWrapperTest, UnsetMaterialsOrNoRendererLeaveEverythingAlone) {
  Engine::GameObject* go = Engine::GameObject::Create("Plain");
  go->AddComponent<Engine::Renderer>()->SetSharedMaterials(original);
  auto* w = go->AddComponent<VelmoraRenderer>();
  // Without materials set, a pass must not replace the renderer's own list with an empty one.
  w->RenderPass();
  EXPECT_EQ(go->GetComponent<Engine::Renderer>()->sharedMaterials(), original);

  KeywordManager manager;
  KeywordEffect::manager = &manager;
  Effect(1, false);
  auto* bare = Engine::GameObject::Create("Bare")->AddComponent<VelmoraRenderer>();
  bare->SetMaterials(std::vector<std::shared_ptr<Material>>{skin});
  // Drops whatever was recorded before, so the list shows the next pass alone.
  manager.calls.clear();
  bare->RenderPass();  // the managers still run; the renderer steps are skipped
  EXPECT_EQ(manager.calls, (std::vector<std::string>{"start", "effect 1", "end"}));
  EXPECT_EQ(bare->EngineRenderer(), nullptr);
}

TEST_F(RendererWrapperTest, StaticRenderersKeepTheStaticEffectsOfTheirFirstPass) {
  KeywordManager manager;
  KeywordEffect::manager = &manager;
  Effect(1, true);
  Effect(2, false);
  VelmoraRenderer* fixed = Wrap("Static", {skin});
  // Wrap has already run the creation pass with the flag off, so the pass below is the first one
  // this wrapper makes as a static renderer.
  fixed->SetIsStatic(true);
  VelmoraRenderer* moving = Wrap("Moving", {skin});
  fixed->RenderPass();
  moving->RenderPass();
  // Has to come after the first passes: a static effect that appears now is too late for `fixed`
  // but not for `moving`.
  KeywordEffect* late = Effect(3, true);

  manager.calls.clear();
  fixed->RenderPass();
  EXPECT_EQ(manager.calls, (std::vector<std::string>{"start", "effect 1", "effect 2", "end"}));
  manager.calls.clear();
  moving->RenderPass();
  // Static effects come before the others whatever their order of creation, hence 1, 3, 2.
  EXPECT_EQ(manager.calls, (std::vector<std::string>{"start", "effect 1", "effect 3", "effect 2", "end"}));
  const auto& mat = moving->EngineRenderer()->sharedMaterials()[0];
  EXPECT_TRUE(mat->IsKeywordEnabled("KW1") && mat->IsKeywordEnabled("KW2") && mat->IsKeywordEnabled("KW3"));
  Engine::MaterialPropertyBlock block;
  moving->EngineRenderer()->GetPropertyBlock(block);
  // "start" is entry 1, then effects 1, 3 and 2 write 2, 3 and 4 in turn; the last write stays.
  EXPECT_FLOAT_EQ(block.GetFloat("_Effects"), 4.0f);
  (void)late;
}

TEST_F(RendererWrapperTest, DestroyedEffectsAndRenderersLeaveTheStaticCache) {
  KeywordManager manager;
  KeywordEffect::manager = &manager;
  KeywordEffect* first = Effect(1, true);
  Effect(2, true);
  VelmoraRenderer* fixed = Wrap("Static", {skin});
  fixed->SetIsStatic(true);
  fixed->RenderPass();
  // One static renderer has made a pass, so one entry is kept, although it remembers two effects.
  EXPECT_EQ(manager.StaticCacheCount(), 1u);

  // The remembered list for `fixed` contains this effect, so its destruction must take it out
  // there or the next pass would use a dead object.
  Engine::Object::DestroyImmediate(first->gameObject());
  manager.calls.clear();
  fixed->RenderPass();
  EXPECT_EQ(manager.calls, (std::vector<std::string>{"start", "effect 2", "end"}));

  Engine::Object::DestroyImmediate(fixed->gameObject());
  EXPECT_EQ(manager.StaticCacheCount(), 0u);
}

TEST_F(RendererWrapperTest, AFailingManagerLeavesTheMaterialsUnassigned) {
  struct Throwing : KeywordManager {
    void SetupRendererEnd(VelmoraRenderer&, ShaderKeywords&, Velmora::PropertyBlockSlot&) override {
      throw std::runtime_error("manager failed");
    }
  } manager;
  VelmoraRenderer* w = Wrap("W", {skin});
  EXPECT_THROW(w->RenderPass(), std::runtime_error);
  // The failure comes from the managers' last step and the renderer is still untouched, so
  // materials are assigned after the managers have finished, not along the way.
  EXPECT_EQ(w->EngineRenderer()->sharedMaterials(), original);
}

}  // namespace
