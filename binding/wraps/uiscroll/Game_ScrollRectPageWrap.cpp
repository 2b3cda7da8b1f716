// The paged view as the scripts drive it: its pages, the current one, its event and
// scrolling to a page (which only moves the target).
#include "binding/glue/Glue.h"
#include "ui/scroll/ScrollRectPage.h"

using Game::ScrollRectPage;

// clang-format off
VELMORA_LUA_WRAPPER(Game_ScrollRectPageWrap,
  Lua::Class<ScrollRectPage, Engine::Component, "Game.ScrollRectPage",
    Lua::Fn<"ScrollToPage", &ScrollRectPage::ScrollToPage>,
    Lua::Fn<"ScrollToNextPage", &ScrollRectPage::ScrollToNextPage>,
    Lua::Fn<"ScrollToPrevPage", &ScrollRectPage::ScrollToPrevPage>,
    Lua::Var<"TotalePageCount", &ScrollRectPage::TotalePageCount, &ScrollRectPage::SetTotalePageCount>,
    Lua::Var<"CurrentPage", &ScrollRectPage::CurrentPage>,
    Lua::Var<"OnPageChanged", &ScrollRectPage::OnPageChanged>>)
// clang-format on
