/*
 * Builds the GUI styles of the diagnostics overlay and hands them out by reference. The first call
 * of any accessor runs Make, which reads the engine's current skin, copies its styles, overrides
 * backgrounds, texts and spacing, and stores the result in one static object. Later calls only
 * return a field of that object, so a change made through an accessor stays for the rest of the
 * run, while a later change of the engine skin does not reach these styles.
 */
#include "device/diagnostics/DiagnosticsSkin.h"

#include <string>

#include "device/diagnostics/TextureMaker.h"

namespace Velmora {

namespace {

using Engine::Color;
using Engine::GUIStyle;
using Engine::RectOffset;

// Holds one field for each accessor at the end of the file. A new style needs a field here, its
// setup in Make and an accessor; without the setup it would stay a default-constructed GUIStyle.
struct Styles {
  GUIStyle benchPanel, benchTitle, benchTitleLabel, benchTabbar, benchContent, benchButton, benchToggle,
      benchSlider, benchSliderThumb, closeButton, anchorToolbar, chartPillar, progressBackground, progress,
      memoryTitleLabel, memoryTotalLabel, memoryUsedLabel, logIcon, logItemEvenLine, logItemOddLine;
};

// Takes the copy by value, so the overrides made later in Make change the overlay's style and
// leave the engine skin's own style as it was.
GUIStyle Copy(const GUIStyle& from, const char* name) {
  GUIStyle s = from;
  s.name = name;
  return s;
}

// Replaces a whole state, background and text colour together. The text is an opaque grey:
// State(0.27f, 0.6f) gives the colour (0.6, 0.6, 0.6, 1).
Engine::GUIStyleState State(float background, float text) {
  return {TextureMaker::Gray(background), Color(text, text, text, 1)};
}

// Backgrounds of the three plain states (and optionally the three on-states) with their texts.
void Plain(GUIStyle& s, float normal, float hover, float active, float text) {
  // Touches only the states of a control that is switched off. The on-states keep what Copy
  // brought from the skin unless On or direct assignments follow.
  s.normal = State(normal, text);
  s.hover = State(hover, text);
  s.active = State(active, text);
}
// Counterpart of Plain for a control that is switched on, such as the selected tab of a toolbar.
void On(GUIStyle& s, float normal, float hover, float active, float text) {
  s.onNormal = State(normal, text);
  s.onHover = State(hover, text);
  s.onActive = State(active, text);
}

// Overrides only the background of the normal state; its text colour and the other states remain
// those of the copied label. Border and padding are cleared, so the image gets no inset from the
// skin.
void ImageOnlyLabel(GUIStyle& s, RectOffset margin, float background) {
  s.imagePosition = Engine::ImagePosition::ImageOnly;
  s.border = {};
  s.margin = margin;
  s.padding = {};
  s.normal.background = TextureMaker::Gray(background);
}

// Needs a valid GUI::skin(), hence the rule that the first use falls inside the GUI pass. In each
// block Copy has to come first, because it assigns the whole style and would wipe out overrides
// made before it.
Styles Make() {
  const Engine::GUISkin& skin = Engine::GUI::skin();
  Styles s;
  s.benchPanel = Copy(skin.window, "BenchPanel");
  s.benchPanel.padding = {};
  s.benchPanel.normal.background = TextureMaker::Gray(0.114f);
  // Both states share one background, so the panel does not change its look when the engine
  // switches it between them.
  s.benchPanel.onNormal.background = s.benchPanel.normal.background;

  s.benchTitle = Copy(skin.box, "BenchTitle");
  s.benchTitle.border = {};
  s.benchTitle.margin = {0, 0, 0, 10};
  s.benchTitle.padding = {0, 0, 5, 5};
  s.benchTitle.normal.background = TextureMaker::Gray(0.215f);

  s.benchTitleLabel = Copy(skin.label, "BenchTitleLabel");
  s.benchTitleLabel.alignment = Engine::TextAnchor::MiddleCenter;
  s.benchTitleLabel.fontStyle = Engine::FontStyle::Bold;
  s.benchTitleLabel.fontSize = 16;
  s.benchTitleLabel.border = {};
  s.benchTitleLabel.margin = {};
  s.benchTitleLabel.padding = {0, 0, 2, 0};

  s.benchTabbar = Copy(skin.button, "BenchTabbar");
  Plain(s.benchTabbar, 0.27f, 0.35f, 0.55f, 0.6f);
  // The three levels are equal on purpose of effect: the selected tab gives no hover or press
  // response, and its text at 0.95 stands out from the 0.6 of the other tabs.
  On(s.benchTabbar, 0.44f, 0.44f, 0.44f, 0.95f);

  s.benchContent = Copy(skin.box, "BenchContent");

  s.benchButton = Copy(skin.button, "BenchButton");
  Plain(s.benchButton, 0.27f, 0.35f, 0.55f, 0.95f);

  s.benchToggle = Copy(skin.button, "BenchToggle");
  Plain(s.benchToggle, 0.27f, 0.35f, 0.55f, 0.6f);
  // The on-states are set one by one because, unlike the selected tab, a switched-on toggle still
  // reacts to the pointer: its background goes 0.8, 0.9, 1.0 while the text stays at 0.45.
  s.benchToggle.onNormal = State(0.8f, 0.45f);
  s.benchToggle.onHover = State(0.9f, 0.45f);
  s.benchToggle.onActive = State(1.0f, 0.45f);

  s.benchSlider = Copy(skin.horizontalSlider, "BenchSlider");
  s.benchSlider.normal.background = TextureMaker::Gray(0.33f);

  s.benchSliderThumb = Copy(skin.horizontalSliderThumb, "BenchSliderThumb");
  s.benchSliderThumb.normal.background = TextureMaker::Gray(0.77f);
  s.benchSliderThumb.hover.background = TextureMaker::Gray(0.87f);
  s.benchSliderThumb.active.background = TextureMaker::Gray(0.97f);

  s.closeButton = Copy(skin.button, "CloseButton");
  s.closeButton.fixedWidth = 22;
  s.closeButton.fixedHeight = 22;
  Plain(s.closeButton, 0.27f, 0.35f, 0.55f, 0.95f);

  s.anchorToolbar = Copy(skin.button, "AnchorToolbar");
  s.anchorToolbar.border = {};
  s.anchorToolbar.margin = {5, 5, 0, 0};
  s.anchorToolbar.padding = {};
  s.anchorToolbar.fixedWidth = 16;
  s.anchorToolbar.fixedHeight = 16;
  // Only backgrounds are replaced from here on, so the text colours are still the skin's button
  // colours. Each step from normal to hover to active adds 0.1, and the on-states run from 0.4 to
  // 0.6, above the whole off range of 0.15 to 0.35.
  s.anchorToolbar.normal.background = TextureMaker::Gray(0.15f);
  s.anchorToolbar.hover.background = TextureMaker::Gray(0.25f);
  s.anchorToolbar.active.background = TextureMaker::Gray(0.35f);
  s.anchorToolbar.onNormal.background = TextureMaker::Gray(0.4f);
  s.anchorToolbar.onHover.background = TextureMaker::Gray(0.5f);
  s.anchorToolbar.onActive.background = TextureMaker::Gray(0.6f);

  s.chartPillar = Copy(skin.label, "ChartPillar");
  ImageOnlyLabel(s.chartPillar, {2, 2, 0, 0}, 1.0f);
  s.progressBackground = Copy(skin.label, "ProgressBackground");
  ImageOnlyLabel(s.progressBackground, {2, 2, 0, 0}, 0.25f);
  // The bar has no margin, unlike its background with {2, 2, 0, 0}, and its level of 0.5 against
  // 0.25 keeps the two apart.
  s.progress = Copy(skin.label, "Progress");
  ImageOnlyLabel(s.progress, {}, 0.5f);

  s.memoryTitleLabel = Copy(skin.label, "MemoryTitleLabel");
  s.memoryTitleLabel.fontSize = 16;
  s.memoryTitleLabel.fontStyle = Engine::FontStyle::Bold;
  s.memoryTotalLabel = Copy(skin.label, "MemoryTotalLabel");
  s.memoryTotalLabel.fontSize = 12;
  s.memoryTotalLabel.alignment = Engine::TextAnchor::MiddleRight;
  s.memoryUsedLabel = Copy(skin.label, "MemoryUsedLabel");
  s.memoryUsedLabel.fontSize = 12;

  s.logIcon = Copy(skin.label, "LogIcon");
  s.logIcon.imagePosition = Engine::ImagePosition::ImageOnly;
  s.logIcon.contentOffset = {2, 2};
  s.logIcon.fixedWidth = 16;
  s.logIcon.fixedHeight = 16;

  // The two line styles start from a fresh GUIStyle instead of a skin copy, so they take no
  // padding, margin or text settings from the skin's label. They differ only in name and
  // background level, which lets neighbouring rows be told apart.
  s.logItemEvenLine = GUIStyle("LogItemEvenLine");
  s.logItemEvenLine.border = {};
  s.logItemEvenLine.normal.background = TextureMaker::Gray(0.2f);
  s.logItemOddLine = GUIStyle("LogItemOddLine");
  s.logItemOddLine.border = {};
  s.logItemOddLine.normal.background = TextureMaker::Gray(0.1f);
  return s;
}

// The function-local static delays Make until the first call; a namespace-scope object would run
// it at program start, outside any GUI pass.
Styles& All() {
  static Styles styles = Make();
  return styles;
}

}  // namespace

// Each accessor returns a reference into the one static Styles, so callers may keep it, and
// writing to it affects every later draw that uses the style.
DiagnosticsSkin::Style& DiagnosticsSkin::BenchPanel() { return All().benchPanel; }
DiagnosticsSkin::Style& DiagnosticsSkin::BenchTitle() { return All().benchTitle; }
DiagnosticsSkin::Style& DiagnosticsSkin::BenchTitleLabel() { return All().benchTitleLabel; }
DiagnosticsSkin::Style& DiagnosticsSkin::BenchTabbar() { return All().benchTabbar; }
DiagnosticsSkin::Style& DiagnosticsSkin::BenchContent() { return All().benchContent; }
DiagnosticsSkin::Style& DiagnosticsSkin::BenchButton() { return All().benchButton; }
DiagnosticsSkin::Style& DiagnosticsSkin::BenchToggle() { return All().benchToggle; }
DiagnosticsSkin::Style& DiagnosticsSkin::BenchSlider() { return All().benchSlider; }
DiagnosticsSkin::Style& DiagnosticsSkin::BenchSliderThumb() { return All().benchSliderThumb; }
DiagnosticsSkin::Style& DiagnosticsSkin::CloseButton() { return All().closeButton; }
DiagnosticsSkin::Style& DiagnosticsSkin::AnchorToolbar() { return All().anchorToolbar; }
DiagnosticsSkin::Style& DiagnosticsSkin::ChartPillar() { return All().chartPillar; }
DiagnosticsSkin::Style& DiagnosticsSkin::ProgressBackground() { return All().progressBackground; }
DiagnosticsSkin::Style& DiagnosticsSkin::Progress() { return All().progress; }
DiagnosticsSkin::Style& DiagnosticsSkin::MemoryTitleLabel() { return All().memoryTitleLabel; }
DiagnosticsSkin::Style& DiagnosticsSkin::MemoryTotalLabel() { return All().memoryTotalLabel; }
DiagnosticsSkin::Style& DiagnosticsSkin::MemoryUsedLabel() { return All().memoryUsedLabel; }
DiagnosticsSkin::Style& DiagnosticsSkin::LogIcon() { return All().logIcon; }
DiagnosticsSkin::Style& DiagnosticsSkin::LogItemEvenLine() { return All().logItemEvenLine; }
DiagnosticsSkin::Style& DiagnosticsSkin::LogItemOddLine() { return All().logItemOddLine; }

}  // namespace Velmora
