#pragma once
// The engine's immediate-mode screen drawing. Components that draw on the screen take
// part in the GUI pass (GuiPass::Add in OnEnable, Remove in OnDisable); once a frame,
// after every update, the pass calls their OnGUI, in the order they joined. Nothing is
// rendered: each DrawTexture of the pass is recorded, so a test reads what the last
// pass would have drawn. Main thread only.

#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Color.h"
#include "engine/render/Geometry.h"

namespace Engine {

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

// One recorded texture draw.
struct GuiDraw {
  Rect rect;
  std::string texture;  // the texture's name
  ScaleMode scaleMode = ScaleMode::StretchToFill;
  bool alphaBlend = true;
  Color tint = Color::White();
};

class GUI {
 public:
  // The tint applied to what the next draws give (reset to white before each pass).
  static Color color;

  static void DrawTexture(const Rect& position, const Texture2D* image,
                          ScaleMode scaleMode = ScaleMode::StretchToFill, bool alphaBlend = true);
  // The form with an explicit tint, which replaces GUI::color for this draw.
  static void DrawTexture(const Rect& position, const Texture2D* image, ScaleMode scaleMode, bool alphaBlend,
                          float imageAspect, const Color& tint);

  // What the last GUI pass drew, in order.
  static const std::vector<GuiDraw>& Draws();
  static void ClearDraws();
};

// The engine's built-in 4×4 white texture.
const Texture2D* WhiteTexture();

class IGuiDrawer {
 public:
  virtual ~IGuiDrawer() = default;
  virtual void OnGUI() = 0;
};

class GuiPass {
 public:
  static void Add(IGuiDrawer* drawer);
  static void Remove(IGuiDrawer* drawer);
  // Runs the pass now (the frame loop runs it after LateUpdate).
  static void Run();
  static int DrawerCount();
};

}  // namespace Engine
