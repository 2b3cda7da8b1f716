/*
 * Builds the compound controls from the engine's layout calls, styled by DiagnosticsSkin. The
 * pickers take the current value and return the one after this pass, keeping no state themselves,
 * so the caller must store the result. The only shared state is a set of icons built on first use.
 * Each group that is opened is closed in the same method.
 */
#include "device/diagnostics/DiagnosticsGUI.h"

#include <algorithm>
#include <memory>

#include "device/diagnostics/DiagnosticsSkin.h"
#include "device/diagnostics/TextureMaker.h"
#include "framework/text/TextFormat.h"

namespace Velmora {

namespace {

using Engine::Color;
using Engine::GUILayout;

// The textures are owned here and anchorViews only borrows them, so anchors must not change once
// the constructor has filled the views.
struct Icons {
  std::vector<std::string> toggleTexts{"ON", "OFF"};
  TextureMaker::Texture close = TextureMaker::Cross(22, 4, Color::White(), Color::Clear());
  // The order must match DiagnosticsDockAnchor, because Anchor uses the enumerator's value as the
  // index: None takes the clear square at 0, TopLeft the icon at 1.
  std::vector<TextureMaker::Texture> anchors{
      TextureMaker::Monochromatic(16, Color::Clear()),
      TextureMaker::CornerTopLeft(16, Color::White(), Color::Clear()),
      TextureMaker::CornerTopRight(16, Color::White(), Color::Clear()),
      TextureMaker::CornerBottomLeft(16, Color::White(), Color::Clear()),
      TextureMaker::CornerBottomRight(16, Color::White(), Color::Clear()),
  };
  std::vector<const Engine::Texture2D*> anchorViews;
  Icons() {
    for (const auto& t : anchors) anchorViews.push_back(t.get());
  }
};

Icons& TheIcons() {
  static Icons icons;
  return icons;
}

}  // namespace

const Engine::Texture2D* DiagnosticsGUI::CloseIcon() { return TheIcons().close.get(); }
const std::vector<const Engine::Texture2D*>& DiagnosticsGUI::AnchorIcons() { return TheIcons().anchorViews; }

DiagnosticsDockAnchor DiagnosticsGUI::Anchor(DiagnosticsDockAnchor anchor, std::string_view label) {
  GUILayout::BeginHorizontal();
  GUILayout::Label(label);
  // The enum goes in as a toolbar index and the picked index is cast back, which needs enumerators
  // that run from 0 without gaps.
  const int picked =
      GUILayout::Toolbar(static_cast<int>(anchor), AnchorIcons(), DiagnosticsSkin::AnchorToolbar());
  GUILayout::EndHorizontal();
  return static_cast<DiagnosticsDockAnchor>(picked);
}

int DiagnosticsGUI::Selection(int index, std::string_view label, const std::vector<std::string>& options) {
  GUILayout::BeginHorizontal();
  GUILayout::Label(label);
  const int picked = GUILayout::Toolbar(index, options, DiagnosticsSkin::BenchTabbar());
  GUILayout::EndHorizontal();
  return picked;
}

bool DiagnosticsGUI::Toggle(bool toggle, std::string_view label) {
  GUILayout::BeginHorizontal();
  GUILayout::Label(label);
  // ON is cell 0 and OFF is cell 1, so the bool is turned round both ways: true selects cell 0,
  // and a click on cell 1 returns false.
  const int picked = GUILayout::Toolbar(toggle ? 0 : 1, TheIcons().toggleTexts,
                                        DiagnosticsSkin::BenchToggle(), {GUILayout::Width(200)});
  GUILayout::EndHorizontal();
  return picked == 0;
}

float DiagnosticsGUI::SliderLabel(float value, std::string_view label, float min, float max) {
  GUILayout::BeginHorizontal();
  GUILayout::Label(label, {GUILayout::Width(200)});
  value = GUILayout::HorizontalSlider(value, min, max, DiagnosticsSkin::BenchSlider(),
                                      DiagnosticsSkin::BenchSliderThumb());
  GUILayout::Space(10);
  // Only the text is rounded: 0.126 reads 0.13, but 0.126 is returned.
  GUILayout::Label(Game::FormatComposite("{0:F2}", {static_cast<double>(value)}),
                   {GUILayout::ExpandWidth(false)});
  GUILayout::EndHorizontal();
  return value;
}

bool DiagnosticsGUI::CloseButton() { return GUILayout::Button(CloseIcon(), DiagnosticsSkin::CloseButton()); }

void DiagnosticsGUI::ChartPillar(float length, float maxLength) {
  GUILayout::BeginVertical({GUILayout::Height(maxLength)});
  // With length 25 and maxLength 100 the space is 75, which stands the pillar on the bottom edge.
  // A length above maxLength would make the space negative, hence the floor at 0.
  GUILayout::Space(std::max(0.0f, maxLength - length));
  GUILayout::Label("", DiagnosticsSkin::ChartPillar(), {GUILayout::Height(length)});
  GUILayout::EndVertical();
}

void DiagnosticsGUI::Progress(float length, float maxLength, float height) {
  GUILayout::BeginHorizontal(DiagnosticsSkin::ProgressBackground(),
                             {GUILayout::Width(maxLength), GUILayout::Height(height)});
  GUILayout::Label("", DiagnosticsSkin::Progress(), {GUILayout::Width(length), GUILayout::Height(height)});
  GUILayout::Space(std::max(0.0f, maxLength - length));
  GUILayout::EndHorizontal();
}

}  // namespace Velmora
