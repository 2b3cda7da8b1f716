/*
 * Registers the widget components and their fields with the engine's component registry.
 * RegisterWidgetComponentTypes is the single entry point and runs four private groups, none of
 * which uses a result of another. Each registration pairs a type name with its namespace prefix
 * and lists fields as a name and a member pointer. State that a component finds or builds at run
 * time, such as the button a ButtonTransition looks up in Awake, is not listed.
 */
#include "ui/widgets/ComponentTypes.h"

#include "engine/core/ComponentFields.h"
#include "engine/eventsystem/SelectableFields.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/InteractorHandler.h"
#include "ui/widgets/SpriteSetters.h"
#include "ui/widgets/Toggles.h"
#include "ui/widgets/UINameBind.h"
#include "ui/widgets/UISpriteAnimTool.h"
#include "ui/widgets/UIToggles.h"

namespace Engine {

// Describes the two members of a BindPair, the element type behind the binds field registered
// further down. The specialization has to stand in the engine's namespace and be declared before
// the first use that would instantiate the template, so it comes ahead of the registering
// functions.
template <>
struct RecordFields<Velmora::UINameBind::BindPair> {
  static constexpr auto members = std::tuple{RecordMember{"Name", &Velmora::UINameBind::BindPair::Name},
                                             RecordMember{"Widget", &Velmora::UINameBind::BindPair::Widget}};
};

}  // namespace Engine

namespace Game {

namespace {

void RegisterButtons() {
  using namespace Velmora;
  Engine::ComponentRegistry::Register<ButtonActivator>("Velmora.ButtonActivator")
      .Field("objects", &ButtonActivator::objects);
  // The registration is kept in a variable because the fields shared by selectables are added to
  // it by a helper. The four state events are not registered; listeners such as ButtonTransition
  // attach to them in code.
  auto buttonEx = Engine::ComponentRegistry::Register<ButtonEx>("Velmora.ButtonEx");
  Engine::Selectable::AddSelectableFields(buttonEx);
  // The field names repeat the members letter for letter, including the spelling of gryascale.
  // button_ is left out because Awake finds or adds the button.
  Engine::ComponentRegistry::Register<ButtonTransition>("Velmora.ButtonTransition")
      .Field("gryascale", &ButtonTransition::gryascale)
      .Field("normalGray", &ButtonTransition::normalGray)
      .Field("highlightedGray", &ButtonTransition::highlightedGray)
      .Field("pressedGray", &ButtonTransition::pressedGray)
      .Field("disabledGray", &ButtonTransition::disabledGray);
}

// UIToggleSprite must be written with its namespace here. The using directive makes the
// framework's names visible only as if they stood in the global namespace, so the bare name would
// find the class of the same name in Game first.
void RegisterFrameworkToggles() {
  using namespace Velmora;
  Engine::ComponentRegistry::Register<ToggleActivator>("Velmora.ToggleActivator")
      .Field("actives", &ToggleActivator::actives)
      .Field("deactives", &ToggleActivator::deactives);
  Engine::ComponentRegistry::Register<ToggleAnimator>("Velmora.ToggleAnimator")
      .Field("animator", &ToggleAnimator::animator)
      .Field("stateName", &ToggleAnimator::stateName);
  Engine::ComponentRegistry::Register<ToggleColor>("Velmora.ToggleColor")
      .Field("graphic", &ToggleColor::graphic)
      .Field("toggledColor", &ToggleColor::toggledColor)
      .Field("transitTime", &ToggleColor::transitTime);
  Engine::ComponentRegistry::Register<ToggleSprite>("Velmora.ToggleSprite")
      .Field("image", &ToggleSprite::image)
      .Field("toggledSprite", &ToggleSprite::toggledSprite);
  // Content made before the newer sprite swap still holds the obsolete one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  Engine::ComponentRegistry::Register<Velmora::UIToggleSprite>("Velmora.UIToggleSprite")
      .Field("toggledSprite", &Velmora::UIToggleSprite::toggledSprite);
#pragma GCC diagnostic pop
}

// Several of these resemble the framework toggles but are types of their own. The prefix in the
// registered name keeps the two UIToggleSprite classes apart.
void RegisterGameToggles() {
  Engine::ComponentRegistry::Register<UIToggleActivator>("Game.UIToggleActivator")
      .Field("actives", &UIToggleActivator::actives)
      .Field("deactives", &UIToggleActivator::deactives);
  Engine::ComponentRegistry::Register<UIToggleAnimator>("Game.UIToggleAnimator")
      .Field("animator", &UIToggleAnimator::animator)
      .Field("stateName", &UIToggleAnimator::stateName);
  Engine::ComponentRegistry::Register<UIToggleColor>("Game.UIToggleColor")
      .Field("grahic", &UIToggleColor::grahic)
      .Field("on", &UIToggleColor::on)
      .Field("off", &UIToggleColor::off);
  Engine::ComponentRegistry::Register<UIToggleSprite>("Game.UIToggleSprite")
      .Field("image", &UIToggleSprite::image)
      .Field("active", &UIToggleSprite::active)
      .Field("autoNative", &UIToggleSprite::autoNative);
  Engine::ComponentRegistry::Register<UIMutualActivator>("Game.UIMutualActivator")
      .Field("actives", &UIMutualActivator::actives)
      .Field("deactives", &UIMutualActivator::deactives);
  Engine::ComponentRegistry::Register<UIMutualActivatorPosition>("Game.UIMutualActivatorPosition")
      .Field("TargetTransform", &UIMutualActivatorPosition::TargetTransform)
      .Field("ShowPosition", &UIMutualActivatorPosition::ShowPosition)
      .Field("HidePosition", &UIMutualActivatorPosition::HidePosition);
}

void RegisterSpriteWidgets() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Register<UIImageSpriteSet>("Game.UIImageSpriteSet")
      .Field("atlas", &UIImageSpriteSet::atlas)
      .Field("autoNative", &UIImageSpriteSet::autoNative);
  // Has no atlas field, since its setter receives a texture directly instead of looking up a
  // sprite by name.
  ComponentRegistry::Register<UIRawImageSet>("Game.UIRawImageSet")
      .Field("autoNative", &UIRawImageSet::autoNative);
  // Has no autoNative field: it only swaps the sprites of a selectable's states and never resizes
  // anything.
  ComponentRegistry::Register<UISelectableSpriteSet>("Game.UISelectableSpriteSet")
      .Field("atlas", &UISelectableSpriteSet::atlas);
  ComponentRegistry::Register<UISpriteAnimTool>("Game.UISpriteAnimTool")
      .Field("atlas", &UISpriteAnimTool::atlas)
      .Field("animName", &UISpriteAnimTool::animName)
      .Field("picNum", &UISpriteAnimTool::picNum)
      .Field("speed", &UISpriteAnimTool::speed)
      .Field("autoNative", &UISpriteAnimTool::autoNative);
  // The grey components are not among the fields, as the handler collects them while it runs.
  ComponentRegistry::Register<InteractorHandler>("Game.InteractorHandler")
      .Field("interactable", &InteractorHandler::interactable)
      .Field("interactor", &InteractorHandler::interactor)
      .Field("luaEve", &InteractorHandler::luaEve)
      .Field("autoGraphic", &InteractorHandler::autoGraphic)
      .Field("graphics", &InteractorHandler::graphics);
  ComponentRegistry::Register<Velmora::UINameBind>("Velmora.UINameBind")
      .Field("binds", &Velmora::UINameBind::binds);
}

}  // namespace

// A new widget type must be added to one of these groups to be registered from here. Typewriter
// and UITextHandler are not covered, as each has its own RegisterComponentType.
void RegisterWidgetComponentTypes() {
  RegisterButtons();
  RegisterFrameworkToggles();
  RegisterGameToggles();
  RegisterSpriteWidgets();
}

}  // namespace Game
