/*
 * Registers the UI event components by name and binds their serialized names to member fields, so
 * each string here is tied to one member pointer. One function does all the work: it first runs
 * the registration from EventSystem.cpp, then adds the selectable controls and the scroll view.
 * The two name tables at the top pair enumerators with strings for the enum types of a scroll view
 * and a slider field.
 */
#include "engine/eventsystem/ComponentTypes.h"

#include "engine/eventsystem/EventSystem.h"
#include "engine/eventsystem/EventTrigger.h"
#include "engine/eventsystem/ScrollRect.h"
#include "engine/eventsystem/Selectable.h"
#include "engine/eventsystem/SelectableFields.h"
#include "engine/eventsystem/Slider.h"

namespace Engine {

// An explicit specialization has to be declared before anything instantiates EnumNames for this
// type, so it stays above the registration code that binds movementType_.
template <>
struct EnumNames<ScrollRect::MovementType> {
  static constexpr std::pair<const char*, ScrollRect::MovementType> names[] = {
      {"Unrestricted", ScrollRect::MovementType::Unrestricted},
      {"Elastic", ScrollRect::MovementType::Elastic},
      {"Clamped", ScrollRect::MovementType::Clamped}};
};

template <>
struct EnumNames<Slider::Direction> {
  static constexpr std::pair<const char*, Slider::Direction> names[] = {
      {"LeftToRight", Slider::Direction::LeftToRight},
      {"RightToLeft", Slider::Direction::RightToLeft},
      {"BottomToTop", Slider::Direction::BottomToTop},
      {"TopToBottom", Slider::Direction::TopToBottom}};
};

void RegisterEventSystemComponentTypes() {
  // Covers EventSystem and GraphicRaycaster, so neither is registered again below.
  RegisterEventSystemTypes();
  EventTrigger::RegisterComponentType();
  // The result of Register is kept in a variable where a helper has to add fields to it;
  // Selectable, Button and Slider all go through the same AddSelectableFields.
  auto selectable = ComponentRegistry::Register<Selectable>("Selectable");
  Selectable::AddSelectableFields(selectable);
  auto button = ComponentRegistry::Register<Button>("Button");
  Selectable::AddSelectableFields(button);
  auto toggle = ComponentRegistry::Register<Toggle>("Toggle");
  Toggle::AddToggleFields(toggle);
  ComponentRegistry::Register<ToggleGroup>("ToggleGroup")
      .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff_);
  auto slider = ComponentRegistry::Register<Slider>("Slider");
  Selectable::AddSelectableFields(slider);
  slider.Field("minValue", &Slider::minValue_)
      .Field("maxValue", &Slider::maxValue_)
      .Field("wholeNumbers", &Slider::wholeNumbers_)
      .Field("value", &Slider::value_)
      .Field("direction", &Slider::direction_)
      .Field("fillRect", &Slider::fillRect_)
      .Field("handleRect", &Slider::handleRect_);
  ComponentRegistry::Register<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content_)
      .Field("viewport", &ScrollRect::viewport_)
      .Field("horizontal", &ScrollRect::horizontal_)
      .Field("vertical", &ScrollRect::vertical_)
      .Field("movementType", &ScrollRect::movementType_)
      .Field("elasticity", &ScrollRect::elasticity_)
      .Field("inertia", &ScrollRect::inertia_)
      .Field("decelerationRate", &ScrollRect::decelerationRate_)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity_);
}

}  // namespace Engine
