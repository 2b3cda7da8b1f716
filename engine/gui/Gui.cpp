#include "engine/gui/Gui.h"

#include <algorithm>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

struct PassState {
  std::vector<IGuiDrawer*> drawers;
  std::vector<GuiDraw> draws;
  bool subscribed = false;  // to this world's before-render hooks
  bool resetHookAdded = false;
};

PassState& State() {
  static PassState s;
  return s;
}

void EnsureSubscribed() {
  PassState& s = State();
  if (!s.resetHookAdded) {
    s.resetHookAdded = true;
    // A fresh world drops its hooks and every object: the pass starts empty with it.
    World::AddResetHook([] {
      State().drawers.clear();
      State().draws.clear();
      State().subscribed = false;
    });
  }
  if (!s.subscribed) {
    s.subscribed = true;
    World::BeforeRender().Add([] { GuiPass::Run(); });
  }
}

}  // namespace

Color GUI::color = Color::White();

void GUI::DrawTexture(const Rect& position, const Texture2D* image, ScaleMode scaleMode, bool alphaBlend) {
  DrawTexture(position, image, scaleMode, alphaBlend, 0.0f, color);
}

void GUI::DrawTexture(const Rect& position, const Texture2D* image, ScaleMode scaleMode, bool alphaBlend,
                      float /*imageAspect*/, const Color& tint) {
  if (image == nullptr) {
    Debug::LogError("GUI.DrawTexture: texture is null");
    return;
  }
  State().draws.push_back(GuiDraw{position, image->Name(), scaleMode, alphaBlend, tint});
}

const std::vector<GuiDraw>& GUI::Draws() { return State().draws; }
void GUI::ClearDraws() { State().draws.clear(); }

const Texture2D* WhiteTexture() {
  static const std::shared_ptr<Texture2D> white = [] {
    auto t = std::make_shared<Texture2D>("white");
    t->width = 4;
    t->height = 4;
    return t;
  }();
  return white.get();
}

void GuiPass::Add(IGuiDrawer* drawer) {
  EnsureSubscribed();
  auto& d = State().drawers;
  if (std::find(d.begin(), d.end(), drawer) == d.end()) d.push_back(drawer);
}

void GuiPass::Remove(IGuiDrawer* drawer) { std::erase(State().drawers, drawer); }

void GuiPass::Run() {
  PassState& s = State();
  s.draws.clear();
  GUI::color = Color::White();
  // A drawer may leave the pass from its OnGUI: walk a copy.
  const std::vector<IGuiDrawer*> drawers = s.drawers;
  for (IGuiDrawer* d : drawers)
    if (std::find(s.drawers.begin(), s.drawers.end(), d) != s.drawers.end()) d->OnGUI();
}

int GuiPass::DrawerCount() { return static_cast<int>(State().drawers.size()); }

}  // namespace Engine
