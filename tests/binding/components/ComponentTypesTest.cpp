// Every component class the libraries define can be placed in content once the client's
// register-all entry has run: the classes are found by reading the libraries' headers,
// so a new component that nobody registers fails here, not in a level on a phone.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "binding/components/AllComponentTypes.h"
#include "engine/core/ComponentRegistry.h"

namespace {

namespace fs = std::filesystem;

struct ScannedClass {
  std::string ns;  // the innermost named namespace it is defined in, "::"-joined
  std::string name;
  std::vector<std::string> bases;  // short names, template arguments dropped
  std::string header;
  std::string Dotted() const {
    std::string d = ns;
    for (auto p = d.find("::"); p != std::string::npos; p = d.find("::")) d.replace(p, 2, ".");
    return d.empty() ? name : d + "." + name;
  }
};

std::string ShortName(std::string base) {
  base = std::regex_replace(base, std::regex(R"(<.*)"), "");
  base = std::regex_replace(base, std::regex(R"(\b(public|protected|private|virtual)\b)"), "");
  base.erase(std::remove_if(base.begin(), base.end(), [](char c) { return c == ' ' || c == '\n'; }),
             base.end());
  const auto p = base.rfind("::");
  return p == std::string::npos ? base : base.substr(p + 2);
}

// The class definitions with bases in one header, each with the namespace open where it
// starts (namespaces are tracked by their braces; comments and strings are dropped
// first so that braces in them do not count).
std::vector<ScannedClass> ScanHeader(const fs::path& file, const std::string& rel) {
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  text = std::regex_replace(text, std::regex(R"(//[^\n]*)"), "");
  text = std::regex_replace(text, std::regex(R"(/\*[\s\S]*?\*/)"), "");
  text = std::regex_replace(text, std::regex(R"("(\\.|[^"\\\n])*")"), "\"\"");

  std::vector<ScannedClass> out;
  static const std::regex kClass(
      R"(^(class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)\s*(?:final\s*)?:\s*([^{;]*)\{)");
  static const std::regex kNamespace(R"(^namespace\s+([\w:]+)\s*\{)");
  // One entry per open brace: the namespace it opened, or empty for any other brace.
  std::vector<std::string> braces;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '}') {
      if (!braces.empty()) braces.pop_back();
      continue;
    }
    const bool wordStart = (std::isalpha(static_cast<unsigned char>(c)) != 0) &&
                           (i == 0 || !(std::isalnum(static_cast<unsigned char>(text[i - 1])) != 0 ||
                                        text[i - 1] == '_' || text[i - 1] == ':'));
    if (wordStart) {
      std::smatch m;
      const std::string rest = text.substr(i, 600);
      if (std::regex_search(rest, m, kNamespace, std::regex_constants::match_continuous)) {
        braces.push_back(m[1]);
        i += m.length(0) - 1;
        continue;
      }
      if (std::regex_search(rest, m, kClass, std::regex_constants::match_continuous)) {
        ScannedClass k;
        k.name = m[2];
        k.header = rel;
        std::string bases = m[3];
        int depth = 0;
        std::string cur;
        for (char b : bases) {  // split at top-level commas only
          if (b == '<') ++depth;
          if (b == '>') --depth;
          if (b == ',' && depth == 0) {
            k.bases.push_back(ShortName(cur));
            cur.clear();
          } else {
            cur += b;
          }
        }
        if (!cur.empty()) k.bases.push_back(ShortName(cur));
        for (const auto& b : braces)
          if (!b.empty()) k.ns = k.ns.empty() ? b : k.ns + "::" + b;
        // Classes nested in another class or a function are not content types.
        const bool nested =
            std::any_of(braces.begin(), braces.end(), [](const auto& b) { return b.empty(); });
        if (!nested) out.push_back(std::move(k));
        braces.push_back("");  // the class body
        i += m.length(0) - 1;
        continue;
      }
    }
    if (c == '{') braces.push_back("");
  }
  return out;
}

// Every class of the libraries that derives from Engine::Component, directly or through
// other scanned classes.
std::vector<ScannedClass> ComponentClasses() {
  std::vector<ScannedClass> all;
  for (const char* root : {"engine", "platform", "framework", "shell", "render", "battle", "ui", "device"}) {
    const fs::path dir = fs::path(VELMORA_SOURCE_DIR) / root;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      if (!e.is_regular_file() || e.path().extension() != ".h") continue;
      auto found = ScanHeader(e.path(), e.path().lexically_relative(VELMORA_SOURCE_DIR).generic_string());
      all.insert(all.end(), found.begin(), found.end());
    }
  }
  std::set<std::string> components{"Component"};
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& k : all) {
      if (components.count(k.name)) continue;
      if (std::any_of(k.bases.begin(), k.bases.end(),
                      [&](const auto& b) { return components.count(b) > 0; })) {
        components.insert(k.name);
        grew = true;
      }
    }
  }
  std::vector<ScannedClass> out;
  for (const auto& k : all)
    if (components.count(k.name)) out.push_back(k);
  return out;
}

// Classes that are never placed in content on their own, and why.
const std::map<std::string, std::string>& Exempt() {
  static const std::map<std::string, std::string> exempt{
      {"Engine.Component", "the base of every component"},
      {"Engine.MonoBehaviour", "the base of every scripted component"},
      {"Engine.Transform", "every object carries one; templates give its values on the object itself"},
      {"Engine.Collider", "abstract: the collider shapes are registered"},
      {"Engine.VirtualCameraComponent", "abstract: the pipeline stages (CameraNoise) are registered"},
      {"Engine.UIBehaviour", "the base of the UI components"},
      {"Engine.BaseMeshEffect", "abstract: the base of the mesh effects, which are registered"},
      {"Engine.Graphic", "the base of the drawn UI components (Text is registered)"},
      {"Engine.LayoutGroup", "abstract: the base of the layout groups, whose kinds are registered"},
      {"Engine.MaskableGraphic",
       "the base of the UI components masks clip (Image, RawImage and Text are registered)"},
      {"Game.ComponentSingleton", "the singleton base template; its managers are registered"},
      {"Velmora.ComponentSingleton", "the singleton base template; its managers are registered"},
      {"Game.EasyLerpBase", "abstract: the easy lerps are registered"},
      {"Game.ILuaUIEventParam", "abstract: the parameter kinds are registered"},
      {"Game.LuaUIEvent", "the base of the UI event kinds, which are registered"},
      {"Game.UIOrderCanvas", "abstract: the overrider is registered"},
      {"Game.ScrollLayoutGroup", "abstract: the scroll lists and the scroll grid are registered"},
      {"Game.ScrollHorizontalOrVerticalLayoutGroup",
       "abstract: the horizontal and vertical scroll lists are registered"},
      {"Orlith.PostEffectsBase", "the base of the post effects, which are registered"},
      {"Velmora.AbstractSceneGrid", "abstract: a grid kind supplies its cells"},
      {"Velmora.RenderEffect", "abstract: the base of the renderer wrapper's effects"},
      {"Velmora.ToggleReaction", "abstract: the base of the toggle reactions, which are registered"},
      {"Velmora.UIMaterialModifier", "abstract: the grey-scale, blur and flash-mask effects are registered"},
      {"Game.UIMaterialProcessor",
       "the base of the material-key processors; UIGray, UISoftClip and UIModelShowRT are registered"},
  };
  return exempt;
}

TEST(ComponentTypesTest, EveryComponentClassOfTheLibrariesHasARegisteredTypeThatContentCanMake) {
  Game::RegisterAllComponentTypes();
  Game::RegisterAllComponentTypes();  // idempotent: a second call changes nothing
  const auto classes = ComponentClasses();
  std::map<std::string, int> shortNames;
  for (const auto& k : classes) ++shortNames[k.name];

  std::set<std::string> seen;
  std::vector<std::string> missing;
  for (const auto& k : classes) {
    const std::string dotted = k.Dotted();
    seen.insert(dotted);
    if (Exempt().count(dotted)) continue;
    // Engine types go by their bare names, as the engine's own do; the others by
    // namespace and class, or by the bare name some took first where that is unique.
    const Engine::ComponentType* type = Engine::ComponentRegistry::Find(dotted);
    if (!type && (k.ns == "Engine" || shortNames[k.name] == 1))
      type = Engine::ComponentRegistry::Find(k.name);
    if (!type)
      missing.push_back(dotted + " (" + k.header + "): no registered type");
    else if (!type->create)
      missing.push_back(dotted + " (" + k.header + "): registered as '" + type->name +
                        "' but cannot be made");
  }
  EXPECT_THAT(missing, ::testing::IsEmpty());
  // The scan itself works: classes of every layer, direct and indirect, are found.
  for (const char* k :
       {"Engine.Camera", "Engine.BoxCollider", "Game.TransformByTarget", "Game.TerrainCollider",
        "Game.TargetArrow", "Game.LuaManager", "Orlith.PostEffectBloom", "Game.UIOrderCanvasOverrider",
        "Velmora.AudioManager", "Game.SkillFlyerAsset"})
    EXPECT_TRUE(seen.count(k)) << k << " was not found by the header scan";
  for (const auto& [name, why] : Exempt())
    EXPECT_TRUE(seen.count(name)) << name << " is exempt but no longer found";
}

TEST(ComponentTypesTest, TheScanFollowsBasesThroughOtherClassesAndSkipsNestedOnes) {
  const fs::path dir = fs::path(::testing::TempDir()) / "component_scan";
  fs::create_directories(dir);
  {
    std::ofstream out(dir / "Sample.h");
    out << "namespace Game {\n"
           "// class Commented : public Engine::MonoBehaviour {};\n"
           "class Base : public Engine::MonoBehaviour { struct Inner : public Engine::Component {}; };\n"
           "template <class T> class Single : public Engine::MonoBehaviour {};\n"
           "class Derived final : public Base, public ISomething {};\n"
           "class Managed : public Single<Managed> {};\n"
           "}  // namespace Game\n"
           "namespace Velmora::Deep { class Other : public Game::Derived {}; }\n";
  }
  auto found = ScanHeader(dir / "Sample.h", "Sample.h");
  std::vector<std::string> names;
  names.reserve(found.size());
  for (const auto& k : found) names.push_back(k.Dotted() + ":" + (k.bases.empty() ? "" : k.bases.front()));
  EXPECT_THAT(names, ::testing::ElementsAre("Game.Base:MonoBehaviour", "Game.Single:MonoBehaviour",
                                            "Game.Derived:Base", "Game.Managed:Single",
                                            "Velmora.Deep.Other:Derived"));
}

}  // namespace
