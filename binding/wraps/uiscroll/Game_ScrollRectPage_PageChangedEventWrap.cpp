// The paged view's page-changed event: scripts make one or listen to a view's.
#include "binding/callbacks/CommonCallbacks.h"
#include "binding/glue/Glue.h"
#include "ui/scroll/ScrollRectPage.h"

using PageChangedEvent = Game::ScrollRectPage::PageChangedEvent;

// clang-format off
VELMORA_LUA_WRAPPER(Game_ScrollRectPage_PageChangedEventWrap,
  Lua::Class<PageChangedEvent, void, "Game.ScrollRectPage.PageChangedEvent",
    Lua::New<&Lua::Construct<PageChangedEvent>>,
    Lua::Fn<"AddListener", &PageChangedEvent::AddListener>,
    Lua::Fn<"RemoveAllListeners", &PageChangedEvent::RemoveAllListeners>,
    Lua::Fn<"Invoke", +[](PageChangedEvent& e, int page) { e.Invoke(page); }>>)
// clang-format on
