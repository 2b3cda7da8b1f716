// The script map ("bundle_map.txt" in the script bundle): read with a reason on failure
// and nothing kept from a refused map; what it reads is written and read back the same,
// and every script it lists gets its bundle and asset name.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "shell/lua/LuaBundleLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Game::LuaBundleAssetMap map;
  map.data.dict.emplace("before", "kept on failure");
  try {
    map.FromJson(FuzzSupport::Bytes(data, size));
  } catch (const std::invalid_argument& e) {
    FUZZ_CHECK(map.data.dict.size() == 1 && map.data.dict.count("before"), e.what());
    return 0;
  }
  const auto dict = map.data.dict;
  Game::LuaBundleAssetMap again;
  again.FromJson(map.ToJson());
  FUZZ_CHECK(again.data.dict == dict, "the map does not read back the same");
  for (const auto& [script, bundle] : dict) {
    const auto [bundleName, assetName] = map.GetAssetNameAndBundleName(script);
    FUZZ_CHECK(bundleName == bundle && assetName.find(script) != std::string::npos, script);
  }
  return 0;
}
