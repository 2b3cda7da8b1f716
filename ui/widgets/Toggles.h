#pragma once
// Toggle reactions without scripts: show or hide objects, drive an animator flag, tint
// a graphic or swap a sprite by the on state of the object's toggle. Each looks the
// toggle up when it is created, applies the toggle's state at once and follows its
// changes; it stops listening when it is destroyed. References into the copied tree
// follow a copy (Instantiate of a widget template). Main thread only.

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/eventsystem/Selectable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Velmora {

// The base of the toggle reactions.
class ToggleReaction : public Engine::MonoBehaviour {
 public:
  ~ToggleReaction() override;
  Engine::Toggle* GetToggle() const { return toggle_.Get(); }

  void Awake() override;
  void OnDestroy() override { Unfollow(); }

 protected:
  // `addToggle`: a missing toggle is added (the component requires one); otherwise a
  // missing one is reported and the component does nothing.
  explicit ToggleReaction(bool addToggle) : addToggle_(addToggle) {}
  ToggleReaction(const ToggleReaction& other) : Engine::MonoBehaviour(other), addToggle_(other.addToggle_) {}

  // Runs once the toggle is found, before its state is first applied.
  virtual void Prepare() {}
  // Shows the state `on`.
  virtual void Apply(bool on) = 0;
  // What a change runs; the state it carries by default.
  virtual void OnValueChanged(bool on) { Apply(on); }

 private:
  void Changed(bool on) { OnValueChanged(on); }
  void Unfollow();
  Engine::Ref<Engine::Toggle> toggle_;
  bool addToggle_;
  bool following_ = false;
};

// Every object of `actives` is active while on, every one of `deactives` while off;
// the state is applied again each time the component is enabled.
class ToggleActivator : public ToggleReaction {
 public:
  ToggleActivator() : ToggleReaction(false) {}
  ToggleActivator(const ToggleActivator& other)
      : ToggleReaction(other), actives(other.actives), deactives(other.deactives) {}
  void OnEnable() override;
  void RemapReferences(const Engine::RefRemap& map) override {
    for (auto* list : {&actives, &deactives})
      for (auto& o : *list) o = map.Remap(o);
  }

  std::vector<Engine::Ref<Engine::GameObject>> actives;
  std::vector<Engine::Ref<Engine::GameObject>> deactives;

 protected:
  void Apply(bool on) override;
};

// Sets the animator's bool parameter `stateName` to the on state.
class ToggleAnimator : public ToggleReaction {
 public:
  ToggleAnimator() : ToggleReaction(false) {}
  ToggleAnimator(const ToggleAnimator& other)
      : ToggleReaction(other), animator(other.animator), stateName(other.stateName) {}
  void RemapReferences(const Engine::RefRemap& map) override { animator = map.Remap(animator); }

  Engine::Ref<Engine::Animator> animator;
  std::string stateName;

 protected:
  void Apply(bool on) override;
};

// Tints `graphic` with `toggledColor` while on and its own colour (as found when the
// component was created) while off, fading over `transitTime` seconds of game time.
class ToggleColor : public ToggleReaction {
 public:
  ToggleColor() : ToggleReaction(false) {}
  ToggleColor(const ToggleColor& other)
      : ToggleReaction(other),
        graphic(other.graphic),
        toggledColor(other.toggledColor),
        transitTime(other.transitTime) {}
  void OnEnable() override;
  void Update() override;
  void RemapReferences(const Engine::RefRemap& map) override { graphic = map.Remap(graphic); }

  Engine::Ref<Engine::Graphic> graphic;
  Engine::Color toggledColor = Engine::Color::White();
  float transitTime = 0.1f;

  Engine::Color normalColor = Engine::Color::White();
  Engine::Color fromColor = Engine::Color::White();
  Engine::Color toColor = Engine::Color::White();
  float remainingTime = -1;

 protected:
  void Prepare() override;
  void Apply(bool on) override;
};

// `image` shows `toggledSprite` while on and its own sprite (as found when the
// component was created) while off.
class ToggleSprite : public ToggleReaction {
 public:
  ToggleSprite() : ToggleReaction(false) {}
  ToggleSprite(const ToggleSprite& other)
      : ToggleReaction(other), image(other.image), toggledSprite(other.toggledSprite) {}
  void RemapReferences(const Engine::RefRemap& map) override { image = map.Remap(image); }

  Engine::Ref<Engine::Image> image;
  Engine::Ref<Engine::Sprite> toggledSprite;
  Engine::Ref<Engine::Sprite> normalSprite;

 protected:
  void Prepare() override;
  void Apply(bool on) override;
};

// The older sprite swap: the image is the one on the toggle's target graphic object.
// Content still holds it, so it stays registered; code gets the compiler's notice.
class [[deprecated("This class is obsolete, please use Velmora.ToggleSprite instead.")]] UIToggleSprite
    : public ToggleReaction {
 public:
  static constexpr const char* kObsoleteMessage =
      "This class is obsolete, please use Velmora.ToggleSprite instead.";

  UIToggleSprite() : ToggleReaction(false) {}
  UIToggleSprite(const UIToggleSprite& other) : ToggleReaction(other), toggledSprite(other.toggledSprite) {}

  Engine::Ref<Engine::Sprite> toggledSprite;
  Engine::Ref<Engine::Image> image;
  Engine::Ref<Engine::Sprite> normalSprite;

 protected:
  void Prepare() override;
  void Apply(bool on) override;
};

}  // namespace Velmora
