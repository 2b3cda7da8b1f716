#pragma once
// Mesh effects for text labels. Each rewrites its label's mesh every time the mesh is
// rebuilt, in component order, and does nothing while inactive.
// - Spacing: EasySpace (one run over every line), TextSpacing (per generator line, style
//   tags passed over), UILetterSpacing (per "\n" line) and UITextExpand (justification to
//   the rectangle's width, some gaps skipped).
// - Geometry: UIVerticalText (columns right to left), UICurvedText (y along a curve),
//   UICylinderText (wrapped on a cylinder) and UIOutline8 (eight shadow copies).
// Character positions are code points of the label's UTF-8 string, one quad each (style
// tags and line ends included). The effects guard every division by a size or count, so
// a zero setting leaves the mesh as it was rather than filling it with NaN. Main thread
// only.

#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

namespace Game {

// The horizontal alignment of a text anchor: left column 0, centre 0.5, right 1.
float TextAlignmentFactor(Engine::TextAnchor anchor);

class EasySpace : public Engine::BaseMeshEffect {
 public:
  EasySpace() = default;
  EasySpace(const EasySpace& o) : BaseMeshEffect(o), m_Offset(o.m_Offset) {}
  static void RegisterComponentType();

  // Stored only: it shows at the next rebuild.
  float Offset() const { return m_Offset; }
  void SetOffset(float v) { m_Offset = v; }

  // The alignment factor; an anchor outside the nine logs "Invalid Convertions Here!" and
  // gives 0.
  static float GetAlignmentFactor(Engine::TextAnchor anchor);

  void ModifyMesh(Engine::VertexHelper& vh) override;
  using BaseMeshEffect::ModifyMesh;

  float m_Offset = 0;
};

class TextSpacing : public Engine::BaseMeshEffect {
 public:
  static constexpr const char* REGEX_TAGS =
      "<b>|</b>|<i>|</i>|<size=.*?>|</size>|<color=.*?>|</color>|<material=.*?>|</material>";

  // A style tag found in a string: where it starts and how many characters it has.
  struct TagMatch {
    int index = 0;
    int length = 0;
    bool operator==(const TagMatch&) const = default;
  };

  TextSpacing() = default;
  TextSpacing(const TextSpacing& o) : BaseMeshEffect(o), m_Offset(o.m_Offset) {}
  static void RegisterComponentType();

  float offset() const { return m_Offset; }
  void SetOffset(float v);

  // The style tags of a line (code points) in order, and its length without them.
  static std::vector<TagMatch> GetRegexMatchedTags(const std::u32string& text, int& lengthWithoutTags);

  void ModifyMesh(Engine::VertexHelper& vh) override;
  using BaseMeshEffect::ModifyMesh;

  float m_Offset = 0;
};

}  // namespace Game

namespace Velmora {

class UILetterSpacing : public Engine::BaseMeshEffect {
 public:
  static constexpr int VertexCountPerChar = 6;

  UILetterSpacing() = default;
  UILetterSpacing(const UILetterSpacing& o) : BaseMeshEffect(o), spacing(o.spacing) {}
  static void RegisterComponentType();

  float Spacing() const { return spacing; }
  void SetSpacing(float v);

  // Moves character j of each "\n" line by `spacing` font sizes per character before it,
  // the line pulled back by its alignment over its n - 1 gaps.
  void ApplySpacing(std::vector<Engine::UIVertex>& stream, const Engine::Text& text, float spacing) const;

  void ModifyMesh(Engine::VertexHelper& vh) override;
  using BaseMeshEffect::ModifyMesh;

  float spacing = 0;

 private:
  // The triangle list of the last rebuild, kept so that each rebuild reuses its room.
  std::vector<Engine::UIVertex> stream_;
};

class UITextExpand : public Engine::BaseMeshEffect {
 public:
  static constexpr int VertexCountPerChar = 6;

  UITextExpand() = default;
  UITextExpand(const UITextExpand& o) : BaseMeshEffect(o), skips(o.skips) {}
  static void RegisterComponentType();

  // Whether the gap after character `index` of a line of `lineLength` is skipped (a
  // negative entry counts back from the line's last character).
  bool IsSkipped(int index, int lineLength) const;
  // As the letter spacing's, counting only the gaps that are not skipped.
  void ApplySpacing(std::vector<Engine::UIVertex>& stream, const Engine::Text& text, float spacing) const;

  void ModifyMesh(Engine::VertexHelper& vh) override;
  using BaseMeshEffect::ModifyMesh;

  std::vector<int> skips;
};

}  // namespace Velmora

namespace Game {

class UIVerticalText : public Engine::BaseMeshEffect {
 public:
  UIVerticalText() = default;
  UIVerticalText(const UIVerticalText& o) : BaseMeshEffect(o), spacing(o.spacing) {}
  static void RegisterComponentType();

  void ModifyMesh(Engine::VertexHelper& vh) override;
  using BaseMeshEffect::ModifyMesh;

  float spacing = 1;
  // Working state, recomputed at every rebuild.
  float lineSpacing = 1;
  float textSpacing = 1;
  float xOffset = 0;
  float yOffset = 0;

 private:
  // Centres character `index` in the cell of column `column`, row `row`.
  void modifyText(Engine::VertexHelper& vh, int index, int row, int column) const;
};

}  // namespace Game

namespace Velmora {

class UICurvedText : public Engine::BaseMeshEffect {
 public:
  UICurvedText();
  UICurvedText(const UICurvedText& o);
  static void RegisterComponentType();

  Engine::RectTransform* GetRectTransform();

  void Awake() override;
  void OnEnable() override;
  void OnRectTransformDimensionsChange() override;
  void ModifyMesh(Engine::VertexHelper& vh) override;
  using BaseMeshEffect::ModifyMesh;

  Engine::AnimationCurve curveForText;
  float curveMultiplier = 1;
  float curveFrequency = 1;
  float curvePhase = 0;

 private:
  // The curve's last key goes to the rectangle's width.
  void AdaptCurve();
  Engine::Ref<Engine::RectTransform> cachedRectTransform;
};

class UICylinderText : public Engine::BaseMeshEffect {
 public:
  UICylinderText() = default;
  UICylinderText(const UICylinderText& o) : BaseMeshEffect(o), radius(o.radius) {}
  static void RegisterComponentType();

  void ModifyMesh(Engine::VertexHelper& vh) override;
  using BaseMeshEffect::ModifyMesh;

  float radius = 220;
};

}  // namespace Velmora

namespace Game {

class UIOutline8 : public Engine::Shadow {
 public:
  UIOutline8() = default;
  UIOutline8(const UIOutline8& o) : Shadow(o) {}
  static void RegisterComponentType();

  void ModifyMesh(Engine::VertexHelper& vh) override;
  using BaseMeshEffect::ModifyMesh;

 private:
  // The nine copies of the last rebuild, kept so that each rebuild reuses their room.
  std::vector<Engine::UIVertex> stream_;
};

}  // namespace Game
