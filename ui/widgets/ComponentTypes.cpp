#include "ui/widgets/ComponentTypes.h"

#include "engine/core/ComponentFields.h"
#include "ui/widgets/InteractorHandler.h"
#include "ui/widgets/SpriteSetters.h"
#include "ui/widgets/UINameBind.h"
#include "ui/widgets/UISpriteAnimTool.h"

namespace Engine {

template <>
struct RecordFields<Velmora::UINameBind::BindPair> {
  static constexpr auto members = std::tuple{RecordMember{"Name", &Velmora::UINameBind::BindPair::Name},
                                             RecordMember{"Widget", &Velmora::UINameBind::BindPair::Widget}};
};

}  // namespace Engine

namespace Game {

void RegisterWidgetComponentTypes() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Register<UIImageSpriteSet>("Game.UIImageSpriteSet")
      .Field("atlas", &UIImageSpriteSet::atlas)
      .Field("autoNative", &UIImageSpriteSet::autoNative);
  ComponentRegistry::Register<UIRawImageSet>("Game.UIRawImageSet")
      .Field("autoNative", &UIRawImageSet::autoNative);
  ComponentRegistry::Register<UISelectableSpriteSet>("Game.UISelectableSpriteSet")
      .Field("atlas", &UISelectableSpriteSet::atlas);
  ComponentRegistry::Register<UISpriteAnimTool>("Game.UISpriteAnimTool")
      .Field("atlas", &UISpriteAnimTool::atlas)
      .Field("animName", &UISpriteAnimTool::animName)
      .Field("picNum", &UISpriteAnimTool::picNum)
      .Field("speed", &UISpriteAnimTool::speed)
      .Field("autoNative", &UISpriteAnimTool::autoNative);
  ComponentRegistry::Register<InteractorHandler>("Game.InteractorHandler")
      .Field("interactable", &InteractorHandler::interactable)
      .Field("interactor", &InteractorHandler::interactor)
      .Field("luaEve", &InteractorHandler::luaEve)
      .Field("autoGraphic", &InteractorHandler::autoGraphic)
      .Field("graphics", &InteractorHandler::graphics);
  ComponentRegistry::Register<Velmora::UINameBind>("Velmora.UINameBind")
      .Field("binds", &Velmora::UINameBind::binds);
}

}  // namespace Game
