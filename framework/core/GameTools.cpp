/*
 * Formats text, takes paths apart and matches words for the scripts, and also sets layers down an
 * object tree and compares distances. The short formatString overloads pack their arguments into a
 * vector for the main one, which fills one shared buffer and returns a copy. Colour codes and word
 * patterns are built through that same buffer, so those helpers are bound to the main thread too.
 */
#include "framework/core/GameTools.h"

// GCC 12's <regex> trips a false maybe-uninitialized warning inside std::function when
// built with the sanitizers; nothing in this file reads an uninitialised value.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <filesystem>
#include <regex>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Game {

std::string& GameTools::SharedBuilder() {
  static std::string builder = [] {
    std::string s;
    s.reserve(200);
    return s;
  }();
  return builder;
}

// The caller gets a copy, so the next call, which clears the buffer, cannot change text already
// handed out.
std::string GameTools::formatString(std::string_view format, const std::vector<FormatArg>& args) {
  std::string& b = SharedBuilder();
  b.clear();
  AppendComposite(b, format, args);
  return b;
}
std::string GameTools::formatString(std::string_view format, FormatArg a0) {
  return formatString(format, std::vector<FormatArg>{std::move(a0)});
}
std::string GameTools::formatString(std::string_view format, FormatArg a0, FormatArg a1) {
  return formatString(format, std::vector<FormatArg>{std::move(a0), std::move(a1)});
}
std::string GameTools::formatString(std::string_view format, FormatArg a0, FormatArg a1, FormatArg a2) {
  return formatString(format, std::vector<FormatArg>{std::move(a0), std::move(a1), std::move(a2)});
}

void GameTools::setLayerRecursively(Engine::GameObject* go, int layer) {
  if (Engine::IsNull(go)) return;
  go->SetLayer(layer);
  for (Engine::Transform* child : go->transform()->Children())
    setLayerRecursively(child->gameObject(), layer);
}

// For (1, 0.5, 0) the channels become 255, 127 (from 127.5) and 0, giving "[FF7F00]".
std::string GameTools::ColorToBBCode(const glm::vec4& c) {
  return formatString("[{0:X2}{1:X2}{2:X2}]", int64_t(static_cast<int>(c.r * 255.0f)),
                      int64_t(static_cast<int>(c.g * 255.0f)), int64_t(static_cast<int>(c.b * 255.0f)));
}

// Compares squares to avoid a square root. With d = 5 and points 3 and 4 apart on two axes, 25 >
// 25 is false, so an equal distance does not count as longer.
bool GameTools::isDisLonger(float d, const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 v = to - from;
  return d * d > glm::dot(v, v);
}

std::string GameTools::GetPathFileName(std::string_view path) {
  const size_t slash = path.rfind('/');
  const size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  const size_t dot = path.rfind('.');
  // "a/b.c.txt" has start 2 and dot 5 and gives "b.c". In "dir.x/file" the dot at 3 lies before
  // start 6, so it belongs to a folder and the call throws.
  if (dot == std::string_view::npos || dot < start)
    throw std::out_of_range("Length cannot be less than zero. Parameter name: length (path '" +
                            std::string(path) + "')");
  return std::string(path.substr(start, dot - start));
}

std::string GameTools::GetPathForder(std::string_view path) {
  size_t cut = path.rfind('/');
  // Backslashes count only when there is no "/" at all.
  if (cut == std::string_view::npos) cut = path.rfind('\\');
  if (cut == std::string_view::npos) {
    Engine::Debug::LogError("Tool::GetPathForder error!invalid file path=" + std::string(path));
    return {};
  }
  return std::string(path.substr(0, cut + 1));
}

namespace {
std::string PercentDecode(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Both digits must lie inside the text, so a "%4" at the end is copied unchanged. Checking
    // them as hex first also means stoi cannot throw.
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out.push_back(static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16)));
      i += 2;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}
}  // namespace

std::string GameTools::A2RPath(std::string_view absoluteFolder) {
  namespace fs = std::filesystem;
  const fs::path base = fs::path(Engine::Application::DataPath());
  // Works on the text alone, without touching the disk. With base "/a/data", "/a/data/x/y" gives
  // "x/y" and the base itself gives ".".
  const fs::path rel = fs::path(std::string(absoluteFolder)).lexically_relative(base);
  return PercentDecode(rel.generic_string());
}

std::string GameTools::FindChildPath(const Engine::Transform* child, const Engine::Transform* ancestor) {
  if (Engine::IsNull(child)) return {};
  std::string path = child->gameObject()->Name();
  // The ancestor's own name is left out: for root/a/b, ancestor root gives "a/b". A null ancestor,
  // or one that is not met on the way up, gives the whole path from the root.
  for (const Engine::Transform* t = child->Parent(); t && t != ancestor; t = t->Parent())
    path = t->gameObject()->Name() + "/" + path;
  return path;
}

bool GameTools::IsWholeWordMatch(const std::string& text, const std::string& word) {
  const std::regex re(formatString("\\b{0}\\b", word));
  return std::regex_search(text, re);
}

int GameTools::GetWholeWordMatchCount(const std::string& text, const std::string& word) {
  // The iterators keep a pointer to the pattern, so it must be a named local that outlives them.
  // Matches do not overlap: "cat cat concat" counts 2 for "cat".
  const std::regex re(formatString("\\b{0}\\b", word));
  return static_cast<int>(
      std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

}  // namespace Game
