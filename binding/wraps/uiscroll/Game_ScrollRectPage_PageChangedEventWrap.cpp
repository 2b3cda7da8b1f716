// The paged view's page-changed event: scripts make one or listen to a view's, through
// the listener surface of its base, the toolkit's integer event.
#include "binding/callbacks/EngineUiCallbacks.h"
#include "binding/glue/Glue.h"
#include "ui/scroll/ScrollRectPage.h"

using PageChangedEvent = Game::ScrollRectPage::PageChangedEvent;

// clang-format off
VELMORA_LUA_WRAPPER(Game_ScrollRectPage_PageChangedEventWrap,
  Lua::Class<PageChangedEvent, Engine::Events::UIEvent_int, "Game.ScrollRectPage.PageChangedEvent",
    Lua::New<&Lua::Construct<PageChangedEvent>>>)
// clang-format on
