/*
 * Describes the diagnostics classes to the engine as data: text names for an enum's values, a
 * keyed list of members for each settings record, and the registration of DiagnosticsSystem with
 * its fields. The record lists nest, since FpsDockPanel lists an fpsCounter whose own members are
 * listed separately. The specialisations sit in the Engine namespace beside the templates they
 * specialise, and come before the registration because a specialisation must be declared before
 * its first use.
 */
#include "device/diagnostics/ComponentTypes.h"

#include "device/diagnostics/DiagnosticsSystem.h"
#include "engine/core/ComponentFields.h"

namespace Engine {

// Each name is paired with its enumerator explicitly, so reordering the enum does not change what
// a name means. A new enumerator needs its own row here to have a name.
template <>
struct EnumNames<Velmora::DiagnosticsDockAnchor> {
  static constexpr std::pair<const char*, Velmora::DiagnosticsDockAnchor> names[] = {
      {"None", Velmora::DiagnosticsDockAnchor::None},
      {"TopLeft", Velmora::DiagnosticsDockAnchor::TopLeft},
      {"TopRight", Velmora::DiagnosticsDockAnchor::TopRight},
      {"BottomLeft", Velmora::DiagnosticsDockAnchor::BottomLeft},
      {"BottomRight", Velmora::DiagnosticsDockAnchor::BottomRight}};
};

// A hot spot: {"x", "y", "width", "height"} in units of the longer screen side.
template <>
struct RecordFields<Rect> {
  static constexpr auto members =
      std::tuple{RecordMember{"x", &Rect::x}, RecordMember{"y", &Rect::y},
                 RecordMember{"width", &Rect::width}, RecordMember{"height", &Rect::height}};
};

// The keys are literals, separate from the C++ names: renaming a member leaves its key as it was,
// while editing the string changes the key.
template <>
struct RecordFields<Velmora::DiagnosticsHotSpots> {
  using H = Velmora::DiagnosticsHotSpots;
  static constexpr auto members =
      std::tuple{RecordMember{"hotKeys", &H::hotKeys}, RecordMember{"hotSpots", &H::hotSpots}};
};

template <>
struct RecordFields<Velmora::DeviceInfoPanel> {
  using P = Velmora::DeviceInfoPanel;
  // A tuple rather than an array, because pointers to bool, int and enum members have different
  // types.
  static constexpr auto members = std::tuple{RecordMember{"hotspotTips", &P::hotspotTips},
                                             RecordMember{"errorTips", &P::errorTips},
                                             RecordMember{"dockAnchor", &P::dockAnchor},
                                             RecordMember{"dockFontSize", &P::dockFontSize},
                                             RecordMember{"dockDeviceCPU", &P::dockDeviceCPU},
                                             RecordMember{"dockDeviceGPU", &P::dockDeviceGPU},
                                             RecordMember{"dockDeviceMemory", &P::dockDeviceMemory},
                                             RecordMember{"dockDeviceScreen", &P::dockDeviceScreen}};
};

template <>
struct RecordFields<Velmora::FpsCounter> {
  using C = Velmora::FpsCounter;
  // These point at the fields themselves, while the sliders in FpsDockPanel::DrawPanel go through
  // SetSampleInterval and SetSampleWindowLength. A value written through this list does not pass
  // those setters.
  static constexpr auto members = std::tuple{RecordMember{"sampleInterval", &C::sampleInterval},
                                             RecordMember{"sampleWindowLength", &C::sampleWindowLength}};
};

template <>
struct RecordFields<Velmora::FpsDockPanel> {
  using P = Velmora::FpsDockPanel;
  // Holds the counter and the settings but not textBuilder, which is scratch space emptied before
  // each text is built.
  static constexpr auto members = std::tuple{RecordMember{"fpsCounter", &P::fpsCounter},
                                             RecordMember{"warningFPSValue", &P::warningFPSValue},
                                             RecordMember{"criticalFPSValue", &P::criticalFPSValue},
                                             RecordMember{"dockAnchor", &P::dockAnchor},
                                             RecordMember{"dockFontSize", &P::dockFontSize},
                                             RecordMember{"dockFPSMillisecond", &P::dockFPSMillisecond},
                                             RecordMember{"dockFPSAverage", &P::dockFPSAverage},
                                             RecordMember{"dockFPSMinMax", &P::dockFPSMinMax}};
};

template <>
struct RecordFields<Velmora::MemoryPanel> {
  using P = Velmora::MemoryPanel;
  // The two percent members are fractions: the panel's sliders run them from 0 to 1.
  static constexpr auto members = std::tuple{RecordMember{"warningMemoryPercent", &P::warningMemoryPercent},
                                             RecordMember{"criticalMemoryPercent", &P::criticalMemoryPercent},
                                             RecordMember{"dockAnchor", &P::dockAnchor},
                                             RecordMember{"dockFontSize", &P::dockFontSize},
                                             RecordMember{"dockTotalMemory", &P::dockTotalMemory},
                                             RecordMember{"dockManagedMemory", &P::dockManagedMemory}};
};

template <>
struct RecordFields<Velmora::LogConsolePanel> {
  using P = Velmora::LogConsolePanel;
  // Settings only. The collected entries, their filtered copy and the icons belong to the running
  // panel; Start makes the icons again.
  static constexpr auto members =
      std::tuple{RecordMember{"showInfo", &P::showInfo},       RecordMember{"showWarning", &P::showWarning},
                 RecordMember{"showError", &P::showError},     RecordMember{"filter", &P::filter},
                 RecordMember{"memoryLimit", &P::memoryLimit}, RecordMember{"showLimit", &P::showLimit}};
};

}  // namespace Engine

namespace Velmora {

void RegisterDiagnosticsComponentTypes() {
  // The chained Field calls name the panel members one by one, so a panel added to
  // DiagnosticsSystem needs its own line here to be registered.
  Engine::ComponentRegistry::Register<DiagnosticsSystem>("Velmora.DiagnosticsSystem")
      .Field("hotspot", &DiagnosticsSystem::hotspot)
      .Field("generic", &DiagnosticsSystem::generic)
      .Field("fpsProfiler", &DiagnosticsSystem::fpsProfiler)
      .Field("memoryProfiler", &DiagnosticsSystem::memoryProfiler)
      .Field("log", &DiagnosticsSystem::log);
}

}  // namespace Velmora
