#pragma once
// A fresh world with a GUI drawer of the test's own, and helpers to read what the last GUI
// pass recorded.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/channel/ToMainThread.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/gui/Gui.h"
#include "engine/ui/Input.h"

namespace Velmora::Testing {

struct Drawer final : Engine::IGuiDrawer {
  std::function<void()> body;
  void OnGUI() override {
    if (body) body();
  }
};

class DiagnosticsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    ToMainThread::DiscardPending();
    Engine::Console::Clear();
    Engine::Input::Reset();
    Engine::Screen::SetResolution(1280, 720);
  }
  void TearDown() override {
    Engine::GuiPass::Remove(&drawer);
    Engine::Input::Reset();
    Engine::Screen::SetResolution(1280, 720);
    Engine::World::Reset();
    ToMainThread::DiscardPending();
  }
  // Runs one GUI pass over `body`.
  void Draw(std::function<void()> body) {
    drawer.body = std::move(body);
    Engine::GuiPass::Add(&drawer);
    Engine::GuiPass::Run();
  }
  static std::vector<const Engine::GuiDraw*> DrawsOf(Engine::GuiControl control) {
    std::vector<const Engine::GuiDraw*> out;
    for (const Engine::GuiDraw& d : Engine::GUI::Draws())
      if (d.control == control) out.push_back(&d);
    return out;
  }
  static std::vector<std::string> TextsOf(Engine::GuiControl control) {
    std::vector<std::string> out;
    for (const Engine::GuiDraw* d : DrawsOf(control)) out.push_back(d->text);
    return out;
  }
  static bool HasText(Engine::GuiControl control, const std::string& text) {
    return Engine::GUI::FindDraw(control, text) != nullptr;
  }
  static void Click(const Engine::GuiDraw* d) {
    ASSERT_NE(d, nullptr);
    Engine::GUI::InjectClick(d->screenRect.center());
  }
  Drawer drawer;
};

}  // namespace Velmora::Testing
