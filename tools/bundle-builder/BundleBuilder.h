#pragma once
// Builds a release's asset bundles and control files from plain sources.
//
// Source folder: "build.json" plus one folder per bundle.
//   {"version": "1.0.0", "byteOffset": 0, "usePathMap": false, "manifest": "AssetBundle",
//    "bundles": [{"name": "ui/main", "dir": "ui/main", "variant": "", "packaged": true,
//                 "dependencies": ["shared/common"]}]}
// In a bundle's folder (recursively, in name order): "*.prefab.json" object templates,
// "*.mat.json" materials, "*.tex.json" textures, "*.scene.json" scenes, "*.skill.json"
// skill documents (checked, stored as data assets of type "Game.SkillAsset" named by
// the file's stem, case kept), "*.buff.json" buff documents (checked, stored as data
// assets of type "Game.BuffAsset" named the same way), "*.asset.json" data assets of any
// kind the client reads ({"type": "Game.BattlePosCoreData", ...}: checked by that kind's
// reader, stored under that type, named by the stem), "*.sound.json" sound items
// (checked, stored as data assets of type "Velmora.AudioItem", named by the stem; a
// variant's "audioClip" names a clip of a loaded bundle), "*.clip.json" audio clips made
// from samples or a tone and "*.wav" clips (16-bit PCM, checked), both stored as WAV
// (AssetKind::Audio) named by the stem, "*.lua" scripts (stored as
// "<name>.lua.bytes" text),
// "*.timeline.json" cut-scene timelines (text, checked here as the director reads them),
// anything else text. The component fields of templates and scenes are checked as the
// client reads them, for the types CheckedTypes.h names.
//
// Output folder:
//   server/<bundle name>, server/<manifest>, server/file_json.txt, server/version.txt
//     what the content server serves (bundles by name; the hash is the query);
//   package/StreamAssetsFile.txt and package/<AssetBundle/...> files
//     the application package: versioned bundles "AssetBundle/<name>-<hash>.ab", the
//     manifest, "file_json.txt" and "version.txt", each carrying byteOffset leading bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace BundleBuilder {

struct Options {
  std::string sourceDir;
  std::string outputDir;
  int byteOffsetOverride = -1;  // -1: take build.json's
};

struct BuiltBundle {
  std::string name;
  std::string md5;
  std::int64_t size = 0;
};

struct Result {
  bool ok = false;
  std::string error;
  std::vector<BuiltBundle> bundles;
};

Result Build(const Options& options);

// Lower-case hexadecimal MD5 of the bytes.
std::string Md5Hex(const std::string& bytes);

}  // namespace BundleBuilder
