// The version text: the packaged "AssetBundle/version.txt" is read as ASCII (every byte
// above 127 reads as '?') after the package's byte offset, the cache's "version.txt"
// exactly as it was saved, and the cached one wins.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/AndroidAssets.h"
#include "framework/assets/AssetCacheStore.h"
#include "framework/assets/StreamingAssets.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

Velmora::AssetCacheStore& Store() {
  static Velmora::AssetCacheStore store;
  return store;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const auto root = FuzzSupport::TempDir() / "package";
  FuzzSupport::WriteFile(
      root / "StreamAssetsFile.txt",
      R"({"_pathMapKeys": ["AssetBundle/version.txt"], "_pathMapValues": ["AssetBundle/version.txt"],
                             "byteOffset": 3, "usePathMap": false})");
  Engine::Android::SetPackageRoot(root.string());
  Velmora::StreamingAssets::Reset();
  Store().SetCachePath((FuzzSupport::TempDir() / "cache").string());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(FuzzSupport::Bytes(data, size));
  FuzzSupport::WriteFile(std::filesystem::path(Engine::Android::PackageRoot()) / "AssetBundle/version.txt",
                         "\x01\x02\x03" + text);
  std::filesystem::remove(std::filesystem::path(Store().CachePath()) /
                          Velmora::AssetCacheStore::kVersionFile);
  std::string ascii = text;
  for (char& c : ascii)
    if (static_cast<unsigned char>(c) > 127) c = '?';
  FUZZ_CHECK(Store().LoadVersion() == ascii, "the packaged version text");
  Store().SaveVersion(text);
  FUZZ_CHECK(Store().LoadVersion() == text, "the cached version text");
  return 0;
}
