#include "engine/eventsystem/ComponentTypes.h"

#include "engine/eventsystem/EventSystem.h"
#include "engine/eventsystem/Selectable.h"
#include "engine/eventsystem/SelectableFields.h"

namespace Engine {

void RegisterEventSystemComponentTypes() {
  RegisterEventSystemTypes();
  auto selectable = ComponentRegistry::Register<Selectable>("Selectable");
  Selectable::AddSelectableFields(selectable);
  auto button = ComponentRegistry::Register<Button>("Button");
  Selectable::AddSelectableFields(button);
  auto toggle = ComponentRegistry::Register<Toggle>("Toggle");
  Selectable::AddSelectableFields(toggle);
  toggle.Field("isOn", &Toggle::isOn_)
      .Field("group", &Toggle::group_)
      .Field("graphic", &Toggle::graphic_)
      .Field("toggleTransition", &Toggle::toggleTransition_);
  ComponentRegistry::Register<ToggleGroup>("ToggleGroup")
      .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff_);
}

}  // namespace Engine
