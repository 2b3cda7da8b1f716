#pragma once
// The text layout: a generator lays out a string in a font under generation settings and
// keeps what it made as lists a caller (and a test) reads: four vertices per character of
// the string in string order (top-left, top-right, bottom-right, bottom-left), the
// characters of style tags and line ends included as zero-size quads, then one trailing
// quad at the pen's last position that is not drawn; one line record per laid-out line.
// Characters are code points of the UTF-8 string, never bytes. Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/VertexHelper.h"

namespace Engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// Where an anchor sits in a rectangle: (0, 1) upper left ... (1, 0) lower right.
glm::vec2 TextAnchorPivot(TextAnchor anchor);

struct TextGenerationSettings {
  Font* font = nullptr;
  Color color = Color::White();
  int fontSize = 0;  // 0: the font's own size
  float lineSpacing = 1.0f;
  bool richText = true;
  float scaleFactor = 1.0f;  // generator pixels per local unit
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor textAnchor = TextAnchor::UpperLeft;
  bool alignByGeometry = false;
  bool updateBounds = false;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  glm::vec2 generationExtents{0, 0};  // local units; a zero width never wraps, a zero height never cuts
  glm::vec2 pivot{0.5f, 0.5f};
  bool generateOutOfBounds = false;

  bool operator==(const TextGenerationSettings&) const = default;
};

// A laid-out line: the index of its first character, its height and the y of its top, in
// generator pixels.
struct UILineInfo {
  int startCharIdx = 0;
  int height = 0;
  float topY = 0;
  bool operator==(const UILineInfo&) const = default;
};

// A laid-out character: its pen position and advance, in generator pixels.
struct UICharInfo {
  glm::vec2 cursorPos{0, 0};
  float charWidth = 0;
};

// Parses an HTML colour: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a few names ("red").
bool TryParseHtmlColor(std::string_view text, Color& color);

// The code points of a UTF-8 string; a byte that starts no valid sequence is one U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

class TextGenerator {
 public:
  TextGenerator() = default;

  // Lays out `str`; false (and empty lists) without a font or when a test's failure
  // predicate says so.
  bool Populate(std::string_view str, const TextGenerationSettings& settings);
  // Populates only when the string or settings differ from the last population.
  bool PopulateWithErrors(std::string_view str, const TextGenerationSettings& settings);
  void Invalidate() { populated_ = false; }

  const std::vector<UIVertex>& verts() const { return verts_; }
  const std::vector<UILineInfo>& lines() const { return lines_; }
  const std::vector<UICharInfo>& characters() const { return chars_; }
  int vertexCount() const { return static_cast<int>(verts_.size()); }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  // Characters of the string (code points, trailing quad included, as the engine counts).
  int characterCount() const { return static_cast<int>(chars_.size()); }
  // The characters that got a quad: those on the lines that were not cut.
  int characterCountVisible() const { return visibleCount_; }
  // The font size the layout used after the scale factor.
  int fontSizeUsedForBestFit() const { return fontSizeUsed_; }
  // The bounds of the drawn quads, when the settings asked for them.
  glm::vec2 boundsMin() const { return boundsMin_; }
  glm::vec2 boundsMax() const { return boundsMax_; }
  // Populations done (skipped repeats not counted).
  int populateCount() const { return populateCount_; }

  // The widest line without wrapping and the height of all lines wrapped to the extents'
  // width, in generator pixels.
  float GetPreferredWidth(std::string_view str, const TextGenerationSettings& settings);
  float GetPreferredHeight(std::string_view str, const TextGenerationSettings& settings);

  // A test's way to make populations fail: while set, a population fails when it returns
  // true for the string. World::Reset takes it out.
  static void SetFailurePredicate(std::function<bool(std::string_view)> failWhen);

 private:
  std::vector<UIVertex> verts_;
  std::vector<UILineInfo> lines_;
  std::vector<UICharInfo> chars_;
  int visibleCount_ = 0;
  int fontSizeUsed_ = 0;
  glm::vec2 boundsMin_{0, 0};
  glm::vec2 boundsMax_{0, 0};
  int populateCount_ = 0;
  bool populated_ = false;
  std::string lastString_;
  TextGenerationSettings lastSettings_;
};

}  // namespace Engine
