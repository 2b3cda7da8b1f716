/*
 * Turns a source folder with a build.json into asset bundles, a manifest and file lists, laid out
 * once for a server and once for a package. Build reads and checks the configuration, then Collect
 * gathers each bundle's folder, picking the checks and the asset kind by file suffix, and the
 * result is written and hashed. The hashes go into the manifest and the lists, so these are
 * written after the bundles. Helpers report trouble by throwing, and Build turns the exception
 * into the error text of its Result.
 */
#include "tools/bundle-builder/BundleBuilder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "battle/buff/BuffAsset.h"
#include "battle/skill/SkillAssetJson.h"
#include "battle/timeline/TimelineTracks.h"
#include "binding/components/AllComponentTypes.h"
#include "device/audio/AudioItem.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/DataAssets.h"
#include "engine/assets/ObjectTemplates.h"
#include "engine/audio/Wav.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonNumbers.h"
#include "engine/hash/Md5.h"
#include "tools/bundle-builder/CheckedTypes.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace BundleBuilder {

std::string Md5Hex(const std::string& bytes) { return Engine::Md5::Hex(bytes); }

namespace {

// An error whose text already names the file or bundle at fault. Its own type lets ClipPayload
// pass it on unchanged while it adds the place to other exceptions.
struct BuildError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string ReadFile(const fs::path& p) {
  // Binary mode keeps line ends as they are. The bytes end up in bundles whose hashes depend on
  // them.
  std::ifstream in(p, std::ios::binary);
  if (!in) throw BuildError("cannot read " + p.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& p, const std::string& bytes) {
  // Bundle names may contain slashes, so the folders in between are made here as needed.
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw BuildError("cannot write " + p.string());
}

bool EndsWith(const std::string& s, const std::string& suffix) {
  // The length is compared first: for a string shorter than the suffix the subtraction would wrap
  // around.
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Names become paths in the cache and on the server: keep them plain.
void CheckName(const std::string& name, const std::string& what) {
  // The slashes at the ends are tested here because the loop below cannot see a trailing one:
  // getline splits "a/" into just "a". The empty test comes first, since front() needs a
  // character.
  bool bad = name.empty() || name.front() == '/' || name.back() == '/';
  for (char c : name) bad = bad || c == '\\' || c == ':' || c == '\0' || c == '?' || c == '#';
  std::stringstream parts(name);
  // Refuses empty, "." and ".." parts, so "a//b" and "a/../b" both fail.
  for (std::string part; std::getline(parts, part, '/');)
    bad = bad || part.empty() || part == "." || part == "..";
  if (bad) throw BuildError(what + " '" + name + "' is not a valid bundle name");
}

// A bundle's folder is read recursively: it must lie inside the source folder.
void CheckFolder(const std::string& dir, const std::string& bundle) {
  // Looser than CheckName: an empty folder is allowed and stands for the source folder itself, and
  // "." or doubled slashes pass, since they do not lead out of it.
  bool bad = !dir.empty() && (dir.front() == '/' || dir.front() == '\\');
  std::stringstream parts(dir);
  for (std::string part; std::getline(parts, part, '/');) bad = bad || part == "..";
  if (bad) throw BuildError("bundle '" + bundle + "': folder '" + dir + "' is outside the source folder");
}

json ParseJson(const std::string& text, const fs::path& file) {
  try {
    return json::parse(text);
  } catch (const std::exception& e) {
    // The parser's message does not say which file it was reading, so the path is put in front.
    throw BuildError(file.string() + ": " + e.what());
  }
}

// A cut-scene timeline the director could not read is refused here already, naming the
// failing track or clip.
void CheckTimeline(const std::string& text, const fs::path& file) {
  // The track types are registered before the timeline is read, because reading it depends on
  // them.
  Game::RegisterTimelineTrackTypes();
  std::string error;
  if (!Engine::TimelineAsset::FromJson(ParseJson(text, file), file.filename().string(), error))
    throw BuildError(file.string() + ": " + error);
}

// The engine refuses object trees deeper than its bound; refuse them here already.
void CheckTreeDepth(const json& tree, const fs::path& file) {
  // Exactly the bound is still accepted; one level more is refused.
  if (Engine::ObjectTreeDepth(tree) > Engine::kMaxObjectTreeDepth)
    throw BuildError(file.string() + ": objects are nested deeper than " +
                     std::to_string(Engine::kMaxObjectTreeDepth) + " levels");
}

// Documents stored as data assets of the game's own types.
struct DataDocumentKind {
  const char* suffix;
  const char* what;  // for the error text
  const std::string& typeName;
  bool (*check)(const std::string& document, std::string& error);
};

// The result points into a table that lives for the whole run, so it may be kept. Null means the
// file is none of these documents and Collect goes on to its other kinds.
const DataDocumentKind* DataDocumentKindOf(const std::string& file) {
  static const DataDocumentKind kinds[] = {
      {".skill.json", "skill document", Game::SkillAsset::kDataTypeName,
       [](const std::string& d, std::string& e) { return Game::SkillAssetJson::Read(d, e) != nullptr; }},
      {".buff.json", "buff document", Game::BuffAsset::kDataTypeName,
       [](const std::string& d, std::string& e) { return Game::BuffAsset::FromJson(d, e) != nullptr; }},
      {".sound.json", "sound item", Velmora::AudioItem::kDataTypeName,
       [](const std::string& d, std::string& e) { return Velmora::AudioItem::FromJson(d, e) != nullptr; }},
  };
  for (const auto& k : kinds)
    if (EndsWith(file, k.suffix)) return &k;
  return nullptr;
}

// Every field the client would refuse is refused here already, naming the file, the
// object, the component and the field, as the engine's template reader would.
// `sceneRoots` are the trees of the scene `tree` is one of (empty for a template): a
// reference may name an object under another of them.
void CheckFields(const json& tree, const fs::path& file, const std::vector<const json*>& sceneRoots = {}) {
  RegisterCheckedComponentTypes();
  Engine::FieldContext ctx;
  // There are no live objects while building, so a reference is looked up in the JSON trees. The
  // null returned just means that no object can be given.
  ctx.resolve = [&tree, &sceneRoots](const json& ref) -> Engine::Object* {
    Engine::CheckReferenceInData(ref, tree, sceneRoots);
    return nullptr;
  };
  // An open list instead of recursion. The pointers lead into the tree, which nobody changes
  // meanwhile. The last one added is taken first, so with several faulty objects the one reported
  // need not be the first in the file.
  std::vector<const json*> open{&tree};
  while (!open.empty()) {
    const json& node = *open.back();
    open.pop_back();
    if (!node.is_object()) continue;
    const std::string name = node.value("name", std::string("GameObject"));
    if (auto cs = node.find("components"); cs != node.end() && cs->is_array()) {
      for (const json& c : *cs) {
        if (!c.is_object()) continue;
        auto type = c.find("type");
        auto fields = c.find("fields");
        // Entries without a type name or without a fields object are passed over, not refused, as
        // there is nothing to compare.
        if (type == c.end() || !type->is_string() || fields == c.end() || !fields->is_object()) continue;
        const Engine::ComponentType* t = Engine::ComponentRegistry::Find(type->get<std::string>());
        // A type missing from the registry has no field list to check against, so its fields pass
        // unchecked.
        if (!t) continue;
        for (auto f = fields->begin(); f != fields->end(); ++f) {
          const Engine::FieldInfo* info = t->FindField(f.key());
          // The client skips a field it does not know (with a warning): here it is a
          // misspelt or stale name, which the author wants to hear of before shipping.
          if (!info)
            throw BuildError(file.string() + ": Template field '" + f.key() + "' is unknown on " + t->name +
                             " of '" + name + "'");
          // A known field that comes with no check of its own is accepted with any value.
          if (!info->check) continue;
          // The check knows only the value, so the file, field, component and object are added to
          // its message here.
          try {
            info->check(f.value(), ctx);
          } catch (const std::exception& e) {
            throw BuildError(file.string() + ": Template field '" + f.key() + "' of " + t->name + " of '" +
                             name + "': " + e.what());
          }
        }
      }
    }
    if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
      for (const json& child : *ch) open.push_back(&child);
  }
}

// An audio clip's payload: a WAV file as it stands once it reads as the client reads it,
// or one made from a clip document: {"channels": 1, "frequency": 8000, "samples": [...]}
// (values in [-1, 1], a whole number of frames) or {"frequency": 8000, "tone": {"hertz":
// 440, "seconds": 0.5, "amplitude": 0.5}} (a sine wave).
std::string ClipPayload(const std::string& bytes, const fs::path& file, bool wav) {
  std::string error;
  if (wav) {
    // Decoded just to see whether it can be read. The result is dropped and the original bytes are
    // stored.
    if (!Engine::DecodeWav(bytes, file.string(), error)) throw BuildError("audio clip " + error);
    return bytes;
  }
  const json doc = ParseJson(bytes, file);
  const std::string where = "audio clip " + file.string() + ": ";
  if (!doc.is_object()) throw BuildError(where + "the document is not an object");
  try {
    // A document that leaves these out gets one channel at 44100 frames a second.
    const int channels = Engine::JsonIntField(doc, "channels", 1, "\"channels\"");
    const int frequency = Engine::JsonIntField(doc, "frequency", 44100, "\"frequency\"");
    if (channels < 1 || channels > 8) throw BuildError(where + "\"channels\" must be 1 to 8");
    if (frequency < 1) throw BuildError(where + "\"frequency\" must be above 0");
    std::vector<float> values;
    // When a document has both, "samples" wins and "tone" is not looked at.
    if (auto samples = doc.find("samples"); samples != doc.end()) {
      if (!samples->is_array()) throw BuildError(where + "\"samples\" is not a list of numbers");
      for (const json& v : *samples) {
        if (!v.is_number()) throw BuildError(where + "\"samples\" holds " + v.dump() + ", not a number");
        values.push_back(v.get<float>());
      }
    } else if (auto tone = doc.find("tone"); tone != doc.end() && tone->is_object()) {
      const double hertz = tone->value("hertz", 440.0);
      const double seconds = tone->value("seconds", 1.0);
      const double amplitude = tone->value("amplitude", 0.5);
      // Written as a negation so that a value which is not a number fails too. The upper bound
      // limits the memory used: at a frequency of 8000 it allows up to 12500 seconds.
      if (!(seconds > 0) || seconds * frequency > 1e8)
        throw BuildError(where + "\"seconds\" is out of range");
      // Rounds down: 0.5 seconds at 8000 give 4000 frames. A tone shorter than one frame gives 0
      // and is caught by the empty test below.
      const auto frames = static_cast<std::size_t>(seconds * frequency);
      for (std::size_t i = 0; i < frames; ++i) {
        const auto v = static_cast<float>(
            amplitude * std::sin(2 * 3.14159265358979 * hertz * static_cast<double>(i) / frequency));
        // Samples are stored frame by frame, so each channel gets the same value before the next
        // frame begins.
        for (int c = 0; c < channels; ++c) values.push_back(v);
      }
    } else {
      throw BuildError(where + "no \"samples\" and no \"tone\"");
    }
    // Two channels with 5 values leave 1 over and are refused. An empty list divides evenly, so it
    // needs its own test.
    if (values.empty() || values.size() % static_cast<std::size_t>(channels) != 0)
      throw BuildError(where + "the samples are not a whole number of frames");
    auto clip = Engine::AudioClip::Create(file.filename().string(),
                                          static_cast<int>(values.size() / channels), channels, frequency);
    clip->SetData(values, 0);
    return Engine::EncodeWav(*clip);
  } catch (const BuildError&) {
    // These already name the file. Without this handler the next one would put the place in front
    // a second time.
    throw;
  } catch (const std::exception& e) {
    throw BuildError(where + e.what());
  }
}

// One entry of the "bundles" list with its variant already joined to the name. Build later
// rewrites deps from base names to full names, and Closure relies on that.
struct BundleSpec {
  std::string name;  // full name, with ".variant" when there is one
  std::string variant;
  fs::path dir;
  bool packaged = true;
  std::vector<std::string> deps;
};

Engine::BundleContents Collect(const BundleSpec& spec, const fs::path& sourceRoot) {
  Engine::BundleContents c;
  c.name = spec.name;
  c.variant = spec.variant;
  if (!fs::is_directory(spec.dir))
    throw BuildError("bundle '" + spec.name + "': folder " + spec.dir.string() + " is missing");
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(spec.dir))
    if (e.is_regular_file()) files.push_back(e.path());
  // A directory is listed in no fixed order. Sorting keeps the order of the assets, and with it
  // the bundle's hash, the same for the same source.
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    const std::string file = f.filename().string();
    // As laid out in the source folder: a linked file or folder keeps the path of its
    // link, not of its target.
    const std::string rel = f.lexically_relative(sourceRoot).generic_string();
    std::string bytes = ReadFile(f);
    // Cuts n characters off the end. The callers have matched a suffix at least that long, so the
    // subtraction cannot wrap.
    auto strip = [](const std::string& s, size_t n) { return s.substr(0, s.size() - n); };
    // Drops the last extension only, so "a.b.c" becomes "a.b". A name whose only dot is its first
    // character stays whole.
    auto stem = [](const std::string& s) {
      const auto dot = s.rfind('.');
      return dot == std::string::npos || dot == 0 ? s : s.substr(0, dot);
    };
    if (EndsWith(file, ".scene.json")) {
      const json scene = ParseJson(bytes, f);
      if (auto objs = scene.find("objects"); objs != scene.end() && objs->is_array()) {
        // The roots are gathered before the first check, because an object may refer to one that
        // comes later in the scene.
        std::vector<const json*> roots;
        for (const auto& o : *objs) roots.push_back(&o);
        for (const auto& o : *objs) {
          CheckTreeDepth(o, f);
          CheckFields(o, f, roots);
        }
      }
      // 11 is the length of ".scene.json". The scene is stored as its original text; the parsed
      // form served only for the checks.
      c.scenes.push_back({strip(file, 11), std::move(bytes)});
      continue;
    }
    Engine::BundleAssetRecord a;
    if (const bool wav = EndsWith(file, ".wav"); wav || EndsWith(file, ".clip.json")) {
      // An audio clip, stored as 16-bit PCM WAV and named by the file's stem
      // ("chime.clip.json" and "chime.wav" are "chime").
      a.kind = Engine::AssetKind::Audio;
      // Of a clip document just ".json" goes from the path, so "ui/chime.clip.json" becomes
      // "assets/ui/chime.clip", while "ui/chime.wav" keeps its extension.
      a.path = "assets/" + (wav ? rel : strip(rel, 5));
      a.shortName = strip(file, wav ? 4 : 10);
      a.payload = ClipPayload(bytes, f, wav);
      for (const auto& other : c.assets)
        if (other.path == a.path)
          throw BuildError("bundle '" + spec.name + "': asset " + a.path + " appears twice");
      c.assets.push_back(std::move(a));
      continue;
    }
    if (const DataDocumentKind* data = DataDocumentKindOf(file)) {
      // A data document: checked as the client reads it, stored as a data asset named
      // by the file's stem ("Fireball.skill.json" is "Fireball").
      std::string error;
      // The document is read once just to find errors. What is stored is the text itself, wrapped
      // together with its type name.
      if (!data->check(bytes, error))
        throw BuildError(std::string(data->what) + " " + f.string() + ": " + error);
      a.kind = Engine::AssetKind::Data;
      a.path = "assets/" + strip(rel, 5);
      a.shortName = strip(file, std::string_view(data->suffix).size());
      a.payload = Engine::DataAssets::Payload(data->typeName, bytes);
      for (const auto& other : c.assets)
        if (other.path == a.path)
          throw BuildError("bundle '" + spec.name + "': asset " + a.path + " appears twice");
      c.assets.push_back(std::move(a));
      continue;
    }
    if (EndsWith(file, ".asset.json")) {
      // A data asset of a kind the client reads ({"type": "Game.BattlePosCoreData", ...}):
      // checked by that kind's reader, named by the file's stem ("PosCore.asset.json" is
      // "PosCore").
      const json doc = ParseJson(bytes, f);
      // For a document that is not an object the iterator is a mere placeholder. The test below
      // asks is_object first, so it is never followed.
      const auto type = doc.is_object() ? doc.find("type") : doc.end();
      if (!doc.is_object() || type == doc.end() || !type->is_string())
        throw BuildError("data asset " + f.string() + ": no \"type\" naming its kind");
      const std::string typeName = type->get<std::string>();
      if (!Engine::DataAssets::IsRegistered(typeName))
        throw BuildError("data asset " + f.string() + ": unknown kind '" + typeName + "'");
      std::string error;
      a.payload = Engine::DataAssets::Payload(typeName, bytes);
      // The finished payload is read back, not the raw document, so the check covers exactly what
      // goes into the bundle.
      if (!Engine::DataAssets::Read(a.payload, error))
        throw BuildError("data asset " + f.string() + ": " + error);
      a.kind = Engine::AssetKind::Data;
      a.path = "assets/" + strip(rel, 5);
      a.shortName = strip(file, 11);
      for (const auto& other : c.assets)
        if (other.path == a.path)
          throw BuildError("bundle '" + spec.name + "': asset " + a.path + " appears twice");
      c.assets.push_back(std::move(a));
      continue;
    }
    struct JsonKind {
      const char* suffix;
      Engine::AssetKind kind;
    };
    // The three kinds are parsed, so broken JSON is refused for each. Only templates hold object
    // trees and get the depth and field checks as well.
    static const JsonKind kinds[] = {{".prefab.json", Engine::AssetKind::Template},
                                     {".mat.json", Engine::AssetKind::Material},
                                     {".tex.json", Engine::AssetKind::Texture}};
    bool matched = false;
    for (const auto& k : kinds) {
      if (!EndsWith(file, k.suffix)) continue;
      const json data = ParseJson(bytes, f);
      if (k.kind == Engine::AssetKind::Template) {
        CheckTreeDepth(data, f);
        CheckFields(data, f);
      }
      const std::string noJson = strip(file, 5);  // "panel.prefab"
      a.kind = k.kind;
      a.path = "assets/" + strip(rel, 5);
      // Two endings are gone by now: "panel.prefab.json" became "panel.prefab" and here becomes
      // "panel". The path above keeps the ".prefab".
      a.shortName = stem(noJson);
      matched = true;
      break;
    }
    if (!matched) {
      // Whatever matched nothing above is stored as text. A timeline belongs here too: it is
      // checked, but "intro.timeline.json" keeps its full path and has the short name
      // "intro.timeline".
      a.kind = Engine::AssetKind::Text;
      if (EndsWith(file, ".timeline.json")) CheckTimeline(bytes, f);
      if (EndsWith(file, ".lua")) {
        a.path = "assets/" + rel + ".bytes";
        a.shortName = file;  // "main.lua", from "main.lua.bytes"
      } else {
        a.path = "assets/" + rel;
        a.shortName = stem(file);
      }
    }
    // Moved only now, since the timeline check above still needed the text.
    a.payload = std::move(bytes);
    // Different files can end up with one path: "main.lua" gets ".bytes" added and then meets a
    // file really called "main.lua.bytes".
    for (const auto& other : c.assets)
      if (other.path == a.path)
        throw BuildError("bundle '" + spec.name + "': asset " + a.path + " appears twice");
    c.assets.push_back(std::move(a));
  }
  return c;
}

// Lists what a bundle needs directly or through others, nearest first and each once. If a needs b
// and c, and b needs d, the result for a is b, c, d. Names must already be resolved by Build,
// because at() throws for an unknown one.
std::vector<std::string> Closure(const std::string& name, const std::map<std::string, BundleSpec>& specs) {
  std::vector<std::string> out;
  std::set<std::string> seen{name};
  std::vector<std::string> queue = specs.at(name).deps;
  for (size_t i = 0; i < queue.size(); ++i) {
    // d refers into the queue, and push_back below may move the queue's storage. It must not be
    // read once the inner loop has started adding.
    const std::string& d = queue[i];
    // Has to come before the seen test. The bundle's own name is in that set from the start, so a
    // cycle back to it would otherwise be skipped without a word.
    if (d == name) throw BuildError("bundle '" + name + "' depends on itself");
    // Also ends the walk when other bundles form a cycle that does not include this one.
    if (!seen.insert(d).second) continue;
    out.push_back(d);
    for (const auto& dd : specs.at(d).deps) queue.push_back(dd);
  }
  return out;
}

}  // namespace

Result Build(const Options& options) {
  Result result;
  // Collect asks whether a data asset's type is registered, so this comes before any bundle is
  // read.
  Game::RegisterAllDataAssetTypes();
  try {
    const fs::path src(options.sourceDir);
    const fs::path out(options.outputDir);
    const json cfg = ParseJson(ReadFile(src / "build.json"), src / "build.json");
    // A negative override means none was given, so build.json decides. 0 is a real override and
    // switches the offset off.
    const int offset = options.byteOffsetOverride >= 0
                           ? options.byteOffsetOverride
                           : Engine::JsonIntField(cfg, "byteOffset", 0, "build.json \"byteOffset\"");
    if (offset < 0) throw BuildError("byteOffset must not be negative");
    const bool usePathMap = cfg.value("usePathMap", false);
    const std::string manifestName = cfg.value("manifest", std::string("AssetBundle"));
    CheckName(manifestName, "manifest");
    // The same number of zero bytes goes in front of the package's text files further down.
    // Bundles get their offset through WriteBundle.
    const std::string prefix(static_cast<size_t>(offset), '\0');

    std::vector<BundleSpec> order;
    std::map<std::string, BundleSpec> specs;
    for (const auto& b : cfg.at("bundles")) {
      BundleSpec s;
      const std::string base = b.at("name").get<std::string>();
      s.variant = b.value("variant", std::string());
      s.name = s.variant.empty() ? base : base + "." + s.variant;
      CheckName(s.name, "bundle");
      // Bundles and manifest are written into the same server folder, where one would overwrite
      // the other.
      if (s.name == manifestName) throw BuildError("bundle '" + s.name + "' has the manifest's name");
      const std::string dir = b.value("dir", base);
      CheckFolder(dir, s.name);
      s.dir = src / dir;
      s.packaged = b.value("packaged", true);
      s.deps = b.value("dependencies", std::vector<std::string>{});
      if (specs.count(s.name)) throw BuildError("bundle '" + s.name + "' is listed twice");
      // Kept twice: the map finds a bundle by name, and the list keeps the order of build.json for
      // the output.
      specs[s.name] = s;
      order.push_back(s);
    }
    // A dependency on the base name of variant bundles ("tex" for "tex.hd", "tex.sd")
    // is stored as its first variant, as the engine lists it; the client maps it to the
    // variant it prefers.
    for (auto& s : order) {
      // d is a reference, so the replacement is made in the list itself. A name that exists as
      // written is kept, and variants are tried only for the rest.
      for (auto& d : s.deps) {
        if (specs.count(d)) continue;
        for (const auto& other : order)
          if (!other.variant.empty() && other.name == d + "." + other.variant) {
            d = other.name;
            break;
          }
        if (!specs.count(d))
          throw BuildError("bundle '" + s.name + "' depends on unknown bundle '" + d + "'");
      }
      // Closure reads the map and not the list, so the resolved names have to be copied over.
      specs[s.name].deps = s.deps;
    }

    // Old output goes first, so bundles that are no longer listed do not linger. This happens
    // after the configuration checks, so a faulty build.json leaves the previous output standing.
    fs::remove_all(out / "server");
    fs::remove_all(out / "package");

    json manifest = {{"bundles", json::array()}};
    json fileJson = {{"datas", json::array()}};
    std::vector<std::pair<std::string, std::string>> packageFiles;  // logical path, bytes
    for (const auto& s : order) {
      // The hash and the size below are taken from these bytes exactly as they are written to
      // disk.
      const std::string bytes = Engine::WriteBundle(Collect(s, src), static_cast<size_t>(offset));
      const std::string md5 = Md5Hex(bytes);
      WriteFile(out / "server" / s.name, bytes);
      // In the package the name carries the hash, while on the server the file has the bare bundle
      // name and the hash stands in the lists.
      if (s.packaged) packageFiles.emplace_back("AssetBundle/" + s.name + "-" + md5 + ".ab", bytes);
      manifest["bundles"].push_back({{"name", s.name},
                                     {"hash", md5},
                                     {"variant", s.variant},
                                     {"dependencies", s.deps},
                                     {"allDependencies", Closure(s.name, specs)}});
      fileJson["datas"].push_back(
          {{"bundleName", s.name}, {"size", static_cast<std::int64_t>(bytes.size())}, {"md5", md5}});
      result.bundles.push_back({s.name, md5, static_cast<std::int64_t>(bytes.size())});
    }
    Engine::BundleContents m;
    m.name = manifestName;
    m.assets.push_back(
        {"assetbundlemanifest", "AssetBundleManifest", Engine::AssetKind::Manifest, manifest.dump(1)});
    // The manifest is a bundle as well, with a single asset. It can be made only now, when the
    // hash of each bundle is known.
    const std::string manifestBytes = Engine::WriteBundle(m, static_cast<size_t>(offset));
    WriteFile(out / "server" / manifestName, manifestBytes);
    packageFiles.emplace_back("AssetBundle/" + manifestName, manifestBytes);

    const std::string fileJsonText = fileJson.dump(1);
    const std::string version = cfg.value("version", std::string("0"));
    WriteFile(out / "server" / "file_json.txt", fileJsonText);
    WriteFile(out / "server" / "version.txt", version);
    // Just the package copies of the two text files carry the offset bytes. The server copies
    // above are written without them.
    packageFiles.emplace_back("AssetBundle/file_json.txt", prefix + fileJsonText);
    packageFiles.emplace_back("AssetBundle/version.txt", prefix + version);

    json map = {{"usePathMap", usePathMap},
                {"byteOffset", offset},
                {"_pathMapKeys", json::array()},
                {"_pathMapValues", json::array()}};
    // Keys and values are parallel lists, where entry i of one belongs to entry i of the other, so
    // both must be extended together.
    for (const auto& [logical, bytes] : packageFiles) {
      // This hash is of the logical path and not of the content, so a file keeps its physical name
      // as long as its logical path stays the same.
      const std::string physical = usePathMap ? Md5Hex(logical) : logical;
      WriteFile(out / "package" / physical, bytes);
      map["_pathMapKeys"].push_back(logical);
      map["_pathMapValues"].push_back(physical);
    }
    // Written under its plain name, without offset bytes and without an entry of its own, since it
    // is what holds the map and the offset.
    WriteFile(out / "package" / "StreamAssetsFile.txt", map.dump());
    // Set as the very last step, so a failure anywhere before it ends in the handler below with ok
    // false.
    result.ok = true;
  } catch (const std::exception& e) {
    result.ok = false;
    // The bundles finished before the failure stay in result.bundles, so a caller has to look at
    // ok first.
    result.error = e.what();
  }
  return result;
}

}  // namespace BundleBuilder
