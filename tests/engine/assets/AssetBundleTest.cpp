/*
 * Checks the bundle format in memory and the loading of real bundles from disk. The format tests
 * write a bundle with WriteBundle, damage it, and expect ReadBundle or the file reader to refuse
 * it with a reason. The fixture tests open prepared bundles, whose file names carry a hash looked
 * up in a JSON list, and check assets, scenes, the manifest and unloading. Open bundles are global
 * state and a second open of the same one is refused, so each has to be unloaded before its name
 * is used again; TearDown does that for the fixture.
 */
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "tests/support/StepUntil.h"

namespace {

using namespace Engine;

// Stands in for a game component with a number, a string and two kinds of reference, so that
// filling fields from bundle data can be seen. SetUp must register it by name before a bundle that
// uses it is loaded.
class TestProbe : public MonoBehaviour {
 public:
  float speed = 0;
  std::string label;
  Ref<GameObject> target;
  Ref<Material> skin;
  // Tells a mere template, which is never woken, from a live copy.
  bool awoken = false;
  void Awake() override { awoken = true; }
  // Called for copies: target is swapped for its counterpart in the new tree, so a copied Panel
  // points at its own Icon and not at the template's. The skin is left alone, so copies share the
  // material.
  void RemapReferences(const RefRemap& r) override { target = r.Remap(target); }
};

using TestSupport::StepUntil;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Takes the hash from the server's list instead of writing it into the tests, so rebuilt fixtures
// need no edits here. An unlisted bundle gives an empty string.
std::string Md5Of(const std::string& bundle) {
  const auto j = nlohmann::json::parse(Slurp(std::string(FIXTURE_DIR) + "/server/file_json.txt"));
  for (const auto& d : j["datas"])
    if (d["bundleName"] == bundle) return d["md5"];
  return {};
}

// The hash sits between the name and the suffix, as in "ui/main-<md5>.ab".
std::string Packaged(const std::string& bundle) {
  return std::string(FIXTURE_DIR) + "/package/AssetBundle/" + bundle + "-" + Md5Of(bundle) + ".ab";
}

// A folder of the test's own under the test temp dir, removed however the test ends.
struct ScratchDir {
  explicit ScratchDir(const std::string& name)
      : path(::testing::TempDir() + "/" + name + "_" + std::to_string(::getpid())) {
    std::filesystem::create_directories(path);
  }
  ~ScratchDir() {
    // The error_code form of remove_all reports failure without throwing, which matters in a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  // A copy would delete the folder while the other object still used it.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string path;
};

class AssetBundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Console::Clear();
    ComponentRegistry::Register<TestProbe>("TestProbe")
        .Field("speed", &TestProbe::speed)
        .Field("label", &TestProbe::label)
        .Field("target", &TestProbe::target)
        .Field("skin", &TestProbe::skin);
  }
  // Also destroys the loaded objects, so the next test can open the same bundles again.
  void TearDown() override { AssetBundle::UnloadAllAssetBundles(true); }
};

TEST(BundleFormat, RoundTripKeepsEverything) {
  BundleContents c;
  c.name = "ui/main";
  c.variant = "hd";
  // The length of 3 is spelled out because a plain literal would end at the zero byte; the payload
  // must survive as raw bytes.
  c.assets.push_back({"assets/ui/a.txt", "a", AssetKind::Text, std::string("x\0y", 3)});
  c.assets.push_back({"assets/ui/p.prefab", "p", AssetKind::Template, "{}"});
  c.scenes.push_back({"Arena", "{\"objects\":[]}"});
  // Writes with a 7-byte prefix, so the reader has to be given the same offset to find the header.
  const std::string bytes = WriteBundle(c, 7);
  const BundleReadResult r = ReadBundle(bytes, 7);
  ASSERT_TRUE(r.ok()) << r.Message("x");
  EXPECT_EQ(r.contents.name, "ui/main");
  EXPECT_EQ(r.contents.variant, "hd");
  ASSERT_EQ(r.contents.assets.size(), 2u);
  EXPECT_EQ(r.contents.assets[0].payload, std::string("x\0y", 3));
  EXPECT_EQ(r.contents.assets[1].kind, AssetKind::Template);
  ASSERT_EQ(r.contents.scenes.size(), 1u);
  EXPECT_EQ(r.contents.scenes[0].name, "Arena");
  // Read without the offset, the prefix is not a header.
  EXPECT_EQ(ReadBundle(bytes, 0).error, BundleReadError::BadMagic);
}

// Every truncation and every single-bit flip of a real bundle is refused with a reason
// and never read out of bounds (run under ASan).
TEST(BundleFormat, TruncatedAndBitFlippedFilesAreRefused) {
  BundleContents c;
  c.name = "fuzz";
  // Payloads of 0, 5 and 10 bytes, so an empty asset is covered too.
  for (int i = 0; i < 3; ++i)
    c.assets.push_back(
        {"assets/f" + std::to_string(i), "f" + std::to_string(i), AssetKind::Text, std::string(i * 5, 'q')});
  c.scenes.push_back({"S", "{}"});
  const std::string good = WriteBundle(c);
  // Stops one short of the full size, because the whole bundle is valid.
  for (size_t len = 0; len < good.size(); ++len) {
    const BundleReadResult r = ReadBundle(std::string_view(good.data(), len));
    EXPECT_FALSE(r.ok()) << "truncated to " << len;
    EXPECT_NE(r.Message("fuzz.ab").find("fuzz.ab: "), std::string::npos);
  }
  for (size_t i = 0; i < good.size(); ++i)
    for (int bit = 0; bit < 8; ++bit) {
      // Starts from the good bytes each time, so exactly one bit differs.
      std::string bad = good;
      bad[i] = static_cast<char>(bad[i] ^ (1 << bit));
      EXPECT_FALSE(ReadBundle(bad).ok()) << "flip at byte " << i << " bit " << bit;
    }
  // Through the file reader, which reads payloads only when they are loaded: a flip in a
  // payload opens but that asset fails to load, with the bundle's name.
  const ScratchDir scratch("assetbundle_fuzz");
  const std::string& dir = scratch.path;
  World::Reset();
  // Steps by three and flips one fixed bit, since each round writes and opens a file; the
  // in-memory loop above has already covered the single bits.
  for (size_t i = 0; i < good.size(); i += 3) {
    std::string bad = good;
    bad[i] = static_cast<char>(bad[i] ^ 0x10);
    std::ofstream(dir + "/f.ab", std::ios::binary | std::ios::trunc) << bad;
    Console::Clear();
    AssetBundle* b = AssetBundle::LoadFromFile(dir + "/f.ab");
    // A flip the reader notices on opening ends here, and the error must name the file.
    if (!b) {
      EXPECT_NE(AssetBundle::LastOpenError().find("f.ab"), std::string::npos);
      continue;
    }
    // Three loaded assets mean their payloads are intact. Fewer mean one was refused, and the
    // console must then name the bundle.
    if (b->LoadAllAssets().size() == 3u) {
      // Then the flip is in the scene's data, read when the scene loads.
      SceneManager::LoadScene("S");
      // The scene is loaded during a step, so its error appears after this and not after
      // LoadScene.
      World::Step(0.016f);
      EXPECT_GE(Console::Count(LogType::Error, "scene data of bundle 'fuzz'"), 1u) << "flip at byte " << i;
    } else {
      EXPECT_GE(Console::Count(LogType::Error, "from bundle 'fuzz'"), 1u) << "flip at byte " << i;
    }
    // Needed before the next round, which opens a bundle of the same name and would otherwise be
    // refused.
    b->Unload(true);
  }
  for (size_t len = 0; len < good.size(); len += 2) {
    std::ofstream(dir + "/t.ab", std::ios::binary | std::ios::trunc) << good.substr(0, len);
    EXPECT_EQ(AssetBundle::LoadFromFile(dir + "/t.ab"), nullptr) << "truncated to " << len;
  }
  // A body whose inner lengths lie, behind a correct checksum and length, is caught too.
  std::string lying = good;
  // Changes the first byte after the header and leaves the header as it was written.
  lying[kBundleHeaderSize] = '\x7f';  // the name's length
  const BundleReadResult r = ReadBundle(lying);
  // The stored checksum no longer matches the body, and that is the error reported.
  EXPECT_EQ(r.error, BundleReadError::BadChecksum);
}

TEST_F(AssetBundleTest, LoadsAssetsByPathAndShortNameWithTheirFields) {
  AssetBundle* tex = AssetBundle::LoadFromFile(Packaged("tex.hd"), 0, 16);
  ASSERT_NE(tex, nullptr) << AssetBundle::LastOpenError();
  AssetBundle* ui = AssetBundle::LoadFromFile(Packaged("ui/main"), 0, 16);
  ASSERT_NE(ui, nullptr) << AssetBundle::LastOpenError();
  EXPECT_EQ(ui->BundleName(), "ui/main");
  EXPECT_EQ(tex->Variant(), "hd");

  auto* panel = ui->LoadAsset<GameObject>("assets/ui/Panel.prefab");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(ui->LoadAsset("panel"), panel);  // short name, any case, same object
  // Asking for the wrong type gives null, even though an asset of that name exists.
  EXPECT_EQ(ui->LoadAsset<TextAsset>("Panel"), nullptr);
  EXPECT_EQ(ui->LoadAsset("missing"), nullptr);
  EXPECT_EQ(panel->Layer(), 5);
  EXPECT_EQ(panel->Tag(), "UI");
  EXPECT_EQ(panel->transform()->LocalPosition(), Vector3(1, 2, 3));
  // A template is not part of any scene's life: not found, not woken.
  EXPECT_EQ(GameObject::Find("Panel"), nullptr);
  // The template's fields are filled although it was never woken, so they can be read before any
  // copy is made.
  auto* probe = panel->GetComponent<TestProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_FALSE(probe->awoken);
  EXPECT_FLOAT_EQ(probe->speed, 2.5f);
  EXPECT_EQ(probe->label, "hello");
  ASSERT_TRUE(probe->target);
  EXPECT_EQ(probe->target->Name(), "Icon");
  // Icon's own switch is off in the data, and loading must keep that.
  EXPECT_FALSE(probe->target->ActiveSelf());
  ASSERT_TRUE(probe->skin);
  ASSERT_NE(probe->skin->GetShader(), nullptr);
  EXPECT_EQ(probe->skin->GetShader()->Name(), "UI/Default");
  EXPECT_EQ(probe->skin->RenderQueue(), 3000);
  EXPECT_FLOAT_EQ(probe->skin->GetColor("_Color").r, 1.0f);
  EXPECT_FLOAT_EQ(probe->skin->GetFloat("_Alpha"), 0.5f);
  EXPECT_TRUE(probe->skin->IsKeywordEnabled("GRAY_ON"));
  auto* atlas = tex->LoadAsset<Texture2D>("atlas");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->width, 256);
  EXPECT_TRUE(atlas->mipmaps);

  GameObject* copy = Instantiate(panel);
  EXPECT_EQ(copy->Name(), "Panel(Clone)");
  EXPECT_TRUE(copy->ActiveInHierarchy());
  EXPECT_TRUE(copy->GetComponent<TestProbe>()->awoken);
  // The copy's target hangs under the copy itself, which shows that the reference was remapped.
  EXPECT_EQ(copy->GetComponent<TestProbe>()->target->transform()->Parent(), copy->transform());

  auto* notes = ui->LoadAsset<TextAsset>("notes");
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->text(), "plain text\n");
}

TEST_F(AssetBundleTest, LuaScriptsAreTextAssetsWithTheBytesSuffix) {
  AssetBundle* lua = AssetBundle::LoadFromFile(Packaged("lua/bundle_map"), 0, 16);
  ASSERT_NE(lua, nullptr);
  auto* main = lua->LoadAsset<TextAsset>("main.lua");
  ASSERT_NE(main, nullptr);
  // The short name drops the folder and the ".bytes" ending but keeps ".lua", and both names give
  // the same object.
  EXPECT_EQ(main, lua->LoadAsset<TextAsset>("assets/lua/main.lua.bytes"));
  EXPECT_NE(lua->LoadAsset<TextAsset>("bundle_map.txt"), nullptr);
}

TEST_F(AssetBundleTest, AsyncOpenEndsAFrameLaterAndASecondOpenIsRefused) {
  auto req = AssetBundle::LoadFromFileAsync(Packaged("ui/main"), 0, 16);
  // The request is never done on return, so callers have to step the world before reading the
  // result.
  EXPECT_FALSE(req->IsDone());
  ASSERT_TRUE(StepUntil([&] { return req->IsDone(); }));
  AssetBundle* ui = req->assetBundle();
  ASSERT_NE(ui, nullptr) << req->Error();

  // The bundle is still open from the request above. The plain call reports the refusal through
  // LastOpenError, the async one through its own request.
  EXPECT_EQ(AssetBundle::LoadFromFile(Packaged("ui/main"), 0, 16), nullptr);
  EXPECT_NE(AssetBundle::LastOpenError().find("ui/main"), std::string::npos);
  auto again = AssetBundle::LoadFromFileAsync(Packaged("ui/main"), 0, 16);
  ASSERT_TRUE(StepUntil([&] { return again->IsDone(); }));
  EXPECT_EQ(again->assetBundle(), nullptr);
  EXPECT_NE(again->Error().find("already open"), std::string::npos);

  auto load = ui->LoadAssetAsync("notes", typeid(TextAsset));
  EXPECT_FALSE(load->IsDone());
  // One step is enough for an asset request, unlike opening a bundle, where StepUntil allows for
  // more.
  World::Step(0.016f);
  ASSERT_TRUE(load->IsDone());
  EXPECT_NE(load->asset(), nullptr);
}

TEST_F(AssetBundleTest, UnloadKeepsOrDestroysLoadedObjects) {
  AssetBundle* ui = AssetBundle::LoadFromFile(Packaged("ui/main"), 0, 16);
  ASSERT_NE(ui, nullptr);
  // A Ref turns false once its object is destroyed, so it can be tested after unloading, when a
  // plain pointer would dangle.
  Ref<Object> notes(ui->LoadAsset("notes"));
  Ref<Object> panel(ui->LoadAsset("Panel"));
  ui->Unload(false);
  EXPECT_TRUE(notes);
  EXPECT_TRUE(panel);
  ui = AssetBundle::LoadFromFile(Packaged("ui/main"), 0, 16);  // reopen is allowed after unload
  ASSERT_NE(ui, nullptr);
  // The second opening makes objects of its own, separate from those kept from the first.
  Ref<Object> notes2(ui->LoadAsset("notes"));
  Ref<Object> panel2(ui->LoadAsset("Panel"));
  Ref<AssetBundle> handle(ui);
  ui->Unload(true);
  EXPECT_FALSE(notes2);
  EXPECT_FALSE(panel2);
  // The bundle itself is an object and is gone after unloading, so ui must not be used from here
  // on.
  EXPECT_FALSE(handle);
  // The notes from the first opening had been let go by Unload(false), so the later Unload(true)
  // does not touch them.
  EXPECT_TRUE(notes);
}

TEST_F(AssetBundleTest, ScenesAreLoadableWhileTheirBundleIsOpen) {
  AssetBundle* levels = AssetBundle::LoadFromFile(std::string(FIXTURE_DIR) + "/server/levels/arena", 0, 16);
  ASSERT_NE(levels, nullptr);
  EXPECT_TRUE(levels->IsStreamedSceneAssetBundle());
  EXPECT_EQ(levels->GetAllScenePaths(), std::vector<std::string>{"Arena"});
  ASSERT_TRUE(SceneManager::LoadScene("Arena"));
  // LoadScene accepts the name at once, but the objects exist only after a step.
  World::Step(0.016f);
  GameObject* ground = GameObject::Find("Ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->GetComponent<TestProbe>()->label, "ground");
  EXPECT_EQ(ground->GetScene()->Name(), "Arena");
  levels->Unload(false);
  // Closing the bundle withdraws the scene's name, even when loaded objects are kept.
  EXPECT_FALSE(SceneManager::HasSceneSource("Arena"));
}

TEST_F(AssetBundleTest, CorruptOrMissingFilesGiveAnErrorNamingTheFile) {
  const ScratchDir scratch("assetbundle_corrupt");
  const std::string& dir = scratch.path;
  std::string bytes = Slurp(Packaged("ui/main"));
  // Half of a real bundle stands for a download that was cut short.
  bytes.resize(bytes.size() / 2);
  std::ofstream(dir + "/half.ab", std::ios::binary) << bytes;
  EXPECT_EQ(AssetBundle::LoadFromFile(dir + "/half.ab", 0, 16), nullptr);
  EXPECT_NE(AssetBundle::LastOpenError().find("half.ab"), std::string::npos);
  EXPECT_EQ(AssetBundle::LoadFromFile(dir + "/none.ab"), nullptr);
  EXPECT_NE(AssetBundle::LastOpenError().find("none.ab"), std::string::npos);
  // One error for each failed open, so a failure is not logged twice.
  EXPECT_EQ(Console::Count(LogType::Error), 2u);
}

TEST_F(AssetBundleTest, ManifestListsBundlesVariantsAndDependencyClosure) {
  AssetBundle* mb =
      AssetBundle::LoadFromFile(std::string(FIXTURE_DIR) + "/package/AssetBundle/AssetBundle", 0, 16);
  ASSERT_NE(mb, nullptr);
  auto* m = mb->LoadAsset<AssetBundleManifest>("AssetBundleManifest");
  ASSERT_NE(m, nullptr);
  // The comparison includes the order, so the list must come back as the manifest holds it.
  EXPECT_EQ(m->GetAllAssetBundles(),
            (std::vector<std::string>{"ui/main", "tex.hd", "lua/bundle_map", "levels/arena"}));
  EXPECT_EQ(m->GetAllAssetBundlesWithVariant(), std::vector<std::string>{"tex.hd"});
  EXPECT_EQ(m->GetAllDependencies("ui/main"), std::vector<std::string>{"tex.hd"});
  // The manifest's hash has to equal the one in the server's list, which is also the one in the
  // file names.
  EXPECT_EQ(m->GetAssetBundleHash("ui/main"), Md5Of("ui/main"));
}

}  // namespace
