// The bundle builder's inputs: "build.json" and one bundle folder's sources (a
// template, a scene, a material, a texture, a script). A build either fails with a
// reason or writes bundles, a catalogue and a file map that the client's readers take.
//
// Input: the texts cut at "\n--\n": build.json, main/a.prefab.json, main/b.scene.json,
// main/c.mat.json, main/d.tex.json, main/e.lua.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/BundleFormat.h"
#include "framework/assets/BundleFileInfo.h"
#include "fuzz/support/FuzzSupport.h"
#include "tools/bundle-builder/BundleBuilder.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Leading zero bytes are only written out; a bound keeps the harness's files small.
bool LargeOffset(const std::string& buildJson) {
  const nlohmann::json j = nlohmann::json::parse(buildJson, nullptr, false);
  if (!j.is_object()) return false;
  const auto it = j.find("byteOffset");
  return it != j.end() && it->is_number() && it->get<double>() > 4096;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kFiles[] = {"build.json",      "main/a.prefab.json", "main/b.scene.json",
                                       "main/c.mat.json", "main/d.tex.json",    "main/e.lua"};
  const auto parts = FuzzSupport::Split(FuzzSupport::Bytes(data, size), std::size(kFiles));
  if (LargeOffset(parts[0])) return 0;
  const fs::path src = FuzzSupport::TempDir() / "src";
  const fs::path out = FuzzSupport::TempDir() / "out";
  fs::remove_all(src);
  for (std::size_t i = 0; i < std::size(kFiles); ++i)
    if (i == 0 || !parts[i].empty()) FuzzSupport::WriteFile(src / kFiles[i], parts[i]);
  fs::create_directories(src / "main");

  BundleBuilder::Options o;
  o.sourceDir = src.string();
  o.outputDir = out.string();
  const BundleBuilder::Result r = BundleBuilder::Build(o);
  if (!r.ok) {
    FUZZ_CHECK(!r.error.empty(), "a failed build gives no reason");
    return 0;
  }
  const std::string map = Read(out / "package/StreamAssetsFile.txt");
  const nlohmann::json j = nlohmann::json::parse(map, nullptr, false);
  FUZZ_CHECK(j.is_object(), map);
  const int offset = j.value("byteOffset", 0);
  for (const auto& b : r.bundles) {
    const std::string bytes = Read(out / "server" / b.name);
    const Engine::BundleReadResult read = Engine::ReadBundle(bytes, static_cast<std::size_t>(offset));
    FUZZ_CHECK(read.ok(), read.Message(b.name));
    FUZZ_CHECK(static_cast<std::int64_t>(bytes.size()) == b.size, b.name);
  }
  const auto info = Velmora::BundleFileInfo::ParseJson(Read(out / "server/file_json.txt"));
  FUZZ_CHECK(info.status.ok(), info.status.message);
  FUZZ_CHECK(info.info.Count() == r.bundles.size(), "the catalogue misses bundles");
  return 0;
}
