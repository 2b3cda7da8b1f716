/*
 * Calls the registration entry of each library in turn, so that content can refer to component
 * types and data asset kinds. The work is split in two: one function covers components, the other
 * data assets, and code that reads both has to call both. Neither takes arguments, returns a
 * result or keeps state here; whatever is recorded lives behind the entries they call. A library
 * added later is covered only once its entry is added to these lists by hand.
 */
#include "binding/components/AllComponentTypes.h"

#include "battle/anim/ComponentTypes.h"
#include "battle/buff/BuffAsset.h"
#include "battle/buff/ComponentTypes.h"
#include "battle/skill/ComponentTypes.h"
#include "battle/skill/SkillAssetJson.h"
#include "battle/timeline/ComponentTypes.h"
#include "device/audio/AudioItem.h"
#include "device/audio/ComponentTypes.h"
#include "device/channel/ComponentTypes.h"
#include "device/diagnostics/ComponentTypes.h"
#include "device/voice/ComponentTypes.h"
#include "engine/animation/ComponentTypes.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/audio/ComponentTypes.h"
#include "engine/audio/Wav.h"
#include "engine/eventsystem/ComponentTypes.h"
#include "engine/navigation/ComponentTypes.h"
#include "engine/particles/ComponentTypes.h"
#include "engine/physics/ComponentTypes.h"
#include "engine/physics/mesh/ComponentTypes.h"
#include "engine/render/ComponentTypes.h"
#include "engine/skeletal2d/ComponentTypes.h"
#include "engine/timeline/ComponentTypes.h"
#include "engine/ui/ComponentTypes.h"
#include "engine/vcam/ComponentTypes.h"
#include "engine/video/ComponentTypes.h"
#include "framework/core/ComponentTypes.h"
#include "framework/i18n/ComponentTypes.h"
#include "framework/pools/ComponentTypes.h"
#include "framework/schedule/ComponentTypes.h"
#include "platform/lua/ComponentTypes.h"
#include "render/effects/ComponentTypes.h"
#include "render/kit/ComponentTypes.h"
#include "shell/boot/ComponentTypes.h"
#include "shell/camera/ComponentTypes.h"
#include "shell/lua/ComponentTypes.h"
#include "shell/net/ComponentTypes.h"
#include "shell/scene/ComponentTypes.h"
#include "shell/world/BattleData.h"
#include "shell/world/ComponentTypes.h"
#include "ui/canvas/ComponentTypes.h"
#include "ui/effects/ComponentTypes.h"
#include "ui/render/ComponentTypes.h"
#include "ui/scroll/ComponentTypes.h"
#include "ui/text/ComponentTypes.h"
#include "ui/text/SpriteText.h"
#include "ui/widgets/ComponentTypes.h"

namespace Game {

// Calls without a prefix resolve to Game's own entries. Since each call is explicit, the linker
// has to bring in that library's registration code; an object in a static library that relied on
// registering itself could be dropped when nothing refers to it.
void RegisterAllComponentTypes() {
  Engine::RegisterAnimationComponentTypes();
  Engine::RegisterAudioComponentTypes();
  Engine::RegisterEventSystemComponentTypes();
  Engine::RegisterNavigationComponentTypes();
  Engine::RegisterParticleComponentTypes();
  Engine::RegisterPhysicsComponentTypes();
  Engine::RegisterMeshPhysicsComponentTypes();
  Engine::RegisterRenderComponentTypes();
  Engine::RegisterSkeletal2DComponentTypes();
  Engine::RegisterTimelineComponentTypes();
  Engine::RegisterUIComponentTypes();
  Engine::RegisterVirtualCameraComponentTypes();
  Engine::RegisterVideoComponentTypes();
  // Not to be confused with Game's RegisterLuaComponentTypes below: they are different functions
  // from different libraries, and both are needed.
  Lua::RegisterComponentTypes();
  Velmora::RegisterCoreComponentTypes();
  Velmora::RegisterI18NComponentTypes();
  Velmora::RegisterPoolComponentTypes();
  Velmora::RegisterScheduleComponentTypes();
  RegisterLuaComponentTypes();
  RegisterNetComponentTypes();
  RegisterShellBootComponentTypes();
  RegisterShellCameraComponentTypes();
  RegisterShellSceneComponentTypes();
  RegisterWorldComponentTypes();
  RegisterEffectComponentTypes();
  Orlith::RegisterKitComponentTypes();
  RegisterBattleAnimComponentTypes();
  RegisterBuffComponentTypes();
  RegisterSkillComponentTypes();
  RegisterBattleTimelineComponentTypes();
  RegisterCanvasComponentTypes();
  RegisterUIRenderComponentTypes();
  RegisterUITextComponentTypes();
  RegisterUIEffectsComponentTypes();
  RegisterWidgetComponentTypes();
  RegisterScrollComponentTypes();
  // Shares its name with the Engine entry near the top, and only the prefix tells them apart.
  // Neither call replaces the other.
  Velmora::RegisterAudioComponentTypes();
  Velmora::RegisterDevicePlatformComponentTypes();
  Velmora::RegisterDiagnosticsComponentTypes();
  Velmora::RegisterVoiceComponentTypes();
}

// The component pass calls none of these. Some classes register through their own static method,
// while audio clips and the battle assets go through free functions.
void RegisterAllDataAssetTypes() {
  Engine::SpriteAtlas::RegisterDataAssetType();
  Engine::RegisterAudioClipKind();
  Velmora::AudioItem::RegisterDataAssetType();
  BuffAsset::RegisterDataAssetType();
  SkillAssetJson::RegisterDataAssetType();
  RegisterBattleDataAssetTypes();
  SpriteFont::RegisterDataAssetType();
}

}  // namespace Game
