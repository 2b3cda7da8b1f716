#pragma once
// The game's toggle reactions (each requires a toggle: one is added when the object
// has none) and the mutual activators, which a toggle's event can also be wired to.
// Main thread only.

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/Toggles.h"

namespace Game {

// Shows `actives` and hides `deactives` while the toggle is on, the reverse while off.
// Within a toggle group, a toggle going off leaves alone what the group's toggle now
// on also shows (or hides), so switching never blinks a shared object: the newly
// chosen toggle is already on when the old one reports off.
class UIToggleActivator : public Velmora::ToggleReaction {
 public:
  UIToggleActivator() : Velmora::ToggleReaction(true) {}
  UIToggleActivator(const UIToggleActivator& other)
      : Velmora::ToggleReaction(other), actives(other.actives), deactives(other.deactives) {}

  // Applies the toggle's current state (nothing without a toggle).
  void Perform();
  const std::vector<Engine::Ref<Engine::GameObject>>& Actives() const { return actives; }
  const std::vector<Engine::Ref<Engine::GameObject>>& Deactives() const { return deactives; }
  void RemapReferences(const Engine::RefRemap& map) override {
    for (auto* list : {&actives, &deactives})
      for (auto& o : *list) o = map.Remap(o);
  }

  std::vector<Engine::Ref<Engine::GameObject>> actives;
  std::vector<Engine::Ref<Engine::GameObject>> deactives;

 protected:
  void Apply(bool) override { Perform(); }
};

class UIToggleAnimator : public Velmora::ToggleReaction {
 public:
  UIToggleAnimator() : Velmora::ToggleReaction(true) {}
  UIToggleAnimator(const UIToggleAnimator& other)
      : Velmora::ToggleReaction(other), animator(other.animator), stateName(other.stateName) {}
  void RemapReferences(const Engine::RefRemap& map) override { animator = map.Remap(animator); }

  Engine::Ref<Engine::Animator> animator;
  std::string stateName;

 protected:
  void Apply(bool on) override;
};

// Sets `grahic`'s colour to `on` or `off`.
class UIToggleColor : public Velmora::ToggleReaction {
 public:
  UIToggleColor() : Velmora::ToggleReaction(true) {}
  UIToggleColor(const UIToggleColor& other)
      : Velmora::ToggleReaction(other), grahic(other.grahic), on(other.on), off(other.off) {}

  // Applies the state before and after it starts listening, as it always has.
  void Awake() override;
  void RemapReferences(const Engine::RefRemap& map) override { grahic = map.Remap(grahic); }

  Engine::Ref<Engine::Graphic> grahic;
  Engine::Color on = Engine::Color::White();
  Engine::Color off = Engine::Color::White();

 protected:
  void Apply(bool isOn) override;
};

// `image` shows `active` while the toggle is on and its own sprite (as found when the
// component was created) while off, resized to the sprite's native size with
// `autoNative`.
class UIToggleSprite : public Velmora::ToggleReaction {
 public:
  UIToggleSprite() : Velmora::ToggleReaction(true) {}
  UIToggleSprite(const UIToggleSprite& other)
      : Velmora::ToggleReaction(other),
        image(other.image),
        active(other.active),
        autoNative(other.autoNative) {}

  // Applies the toggle's current state (nothing without a toggle): what scripts call
  // after changing the toggle without notification.
  void Perform();
  Engine::Image* Image() const { return image.Get(); }
  Engine::Sprite* Active() const { return active.Get(); }
  void RemapReferences(const Engine::RefRemap& map) override { image = map.Remap(image); }

  Engine::Ref<Engine::Image> image;
  Engine::Ref<Engine::Sprite> active;
  bool autoNative = false;
  Engine::Ref<Engine::Sprite> deactive;

 protected:
  void Prepare() override;
  void Apply(bool) override { Perform(); }
};

// Shows `actives` and hides `deactives` for true, the reverse for false; follows its
// own object's active flag when enabled and disabled.
class UIMutualActivator : public Engine::MonoBehaviour {
 public:
  UIMutualActivator() = default;
  UIMutualActivator(const UIMutualActivator& other)
      : Engine::MonoBehaviour(other), actives(other.actives), deactives(other.deactives) {}

  void OnValueChanged(bool isOn);
  const std::vector<Engine::Ref<Engine::GameObject>>& Actives() const { return actives; }
  const std::vector<Engine::Ref<Engine::GameObject>>& Deactives() const { return deactives; }

  void OnEnable() override { OnValueChanged(gameObject()->ActiveSelf()); }
  void OnDisable() override { OnValueChanged(gameObject()->ActiveSelf()); }
  void RemapReferences(const Engine::RefRemap& map) override {
    for (auto* list : {&actives, &deactives})
      for (auto& o : *list) o = map.Remap(o);
  }

  std::vector<Engine::Ref<Engine::GameObject>> actives;
  std::vector<Engine::Ref<Engine::GameObject>> deactives;
};

// Moves `TargetTransform` to `ShowPosition` for true and `HidePosition` for false; follows
// its own object's active flag when enabled and disabled.
class UIMutualActivatorPosition : public Engine::MonoBehaviour {
 public:
  UIMutualActivatorPosition() = default;
  UIMutualActivatorPosition(const UIMutualActivatorPosition& other)
      : Engine::MonoBehaviour(other),
        TargetTransform(other.TargetTransform),
        ShowPosition(other.ShowPosition),
        HidePosition(other.HidePosition) {}

  void OnValueChanged(bool isOn);

  void OnEnable() override { OnValueChanged(gameObject()->ActiveSelf()); }
  void OnDisable() override { OnValueChanged(gameObject()->ActiveSelf()); }
  void RemapReferences(const Engine::RefRemap& map) override { TargetTransform = map.Remap(TargetTransform); }

  Engine::Ref<Engine::RectTransform> TargetTransform;
  Engine::Vector3 ShowPosition{0};
  Engine::Vector3 HidePosition{0};
};

}  // namespace Game
