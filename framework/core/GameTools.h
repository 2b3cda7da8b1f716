#pragma once
// Game::GameTools: text and path helpers used by the scripts and the shell.
// formatString shares one text builder: main thread only.

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "framework/text/TextFormat.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Game {

class GameTools {
 public:
  static std::string formatString(std::string_view format, const std::vector<FormatArg>& args);
  static std::string formatString(std::string_view format, FormatArg a0);
  static std::string formatString(std::string_view format, FormatArg a0, FormatArg a1);
  static std::string formatString(std::string_view format, FormatArg a0, FormatArg a1, FormatArg a2);

  // Sets the layer of `go` and of every child below it, children in index order.
  static void setLayerRecursively(Engine::GameObject* go, int layer);
  // "[RRGGBB]", each channel × 255 truncated, alpha ignored.
  static std::string ColorToBBCode(const glm::vec4& color);
  static bool isDisLonger(float d, const glm::vec3& from, const glm::vec3& to);
  // The text between the last "/" and the last "."; throws std::out_of_range when there
  // is no "." after the last "/".
  static std::string GetPathFileName(std::string_view path);
  // Up to and including the last "/" (else the last "\"); empty with an engine error
  // line when the path has neither.
  static std::string GetPathForder(std::string_view path);
  // The folder's path relative to the application's data folder, escapes decoded.
  static std::string A2RPath(std::string_view absoluteFolder);
  static std::string FindChildPath(const Engine::Transform* child, const Engine::Transform* ancestor);
  // The word is a regular-expression pattern, as the scripts use it; a bad pattern throws.
  static bool IsWholeWordMatch(const std::string& text, const std::string& word);
  static int GetWholeWordMatchCount(const std::string& text, const std::string& word);

 private:
  static std::string& SharedBuilder();
};

}  // namespace Game
