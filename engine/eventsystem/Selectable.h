#pragma once
// Selectables: the UI toolkit's interactive widgets. A selectable follows the pointer
// (inside, pressed) and an explicit selection, and turns them into a selection state:
// Disabled while it or a canvas group above it is not interactable, else Pressed
// (pointer down inside), Selected, Highlighted (pointer inside) or Normal. Each change
// of state runs DoStateTransition, which shows the state on the target graphic by the
// selectable's transition: a colour tint (faded in unscaled time), a sprite swap
// through the target image's override sprite, or an animator trigger on the object.
// Kinds override DoStateTransition to react to states of their own.
//
// Buttons raise onClick on a left click while interactable. Toggles flip on a click
// and report every change of their value; a toggle in a toggle group turns the others
// of its group off when it goes on: its own value is set first, then the others' off
// events fire (they already see it on), and its own event fires last. A copy of a
// widget (Instantiate) targets the graphic of its own tree.
// Main thread only.

#include <string>
#include <vector>

#include "engine/assets/DataAssets.h"
#include "engine/core/Action.h"
#include "engine/core/Color.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/eventsystem/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvents.h"

namespace Engine {

class Image;
class Animator;
class ToggleGroup;

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
  bool operator==(const ColorBlock&) const = default;
};

// The sprites a sprite-swap selectable shows per state; Normal shows the image's own.
struct SpriteState {
  Ref<Sprite> highlightedSprite;
  Ref<Sprite> pressedSprite;
  Ref<Sprite> selectedSprite;
  Ref<Sprite> disabledSprite;
  bool operator==(const SpriteState&) const = default;
};

struct AnimationTriggers {
  std::string normalTrigger = "Normal";
  std::string highlightedTrigger = "Highlighted";
  std::string pressedTrigger = "Pressed";
  std::string selectedTrigger = "Selected";
  std::string disabledTrigger = "Disabled";
};

class Selectable : public UIBehaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
  // Disabled keeps 3, the number state listeners have always seen; Selected came later.
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3, Selected = 4 };

  Selectable() = default;
  // A copy keeps the settings; pointer and selection state start afresh.
  Selectable(const Selectable& other);
  ~Selectable() override;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool i);
  // Its own flag and every canvas group above it allow interaction.
  bool IsInteractable() const;

  Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* g);
  // The target graphic when it is an image, else null.
  Image* GetImage() const;
  // The animator on the selectable's object, or null.
  Animator* GetAnimator() const;

  Transition GetTransition() const { return transition_; }
  void SetTransition(Transition t);
  const ColorBlock& Colors() const { return colors_; }
  void SetColors(const ColorBlock& c);
  const SpriteState& GetSpriteState() const { return spriteState_; }
  void SetSpriteState(const SpriteState& s);
  const AnimationTriggers& GetAnimationTriggers() const { return animationTriggers_; }
  void SetAnimationTriggers(const AnimationTriggers& t) { animationTriggers_ = t; }

  SelectionState CurrentSelectionState() const;
  // The colour the tint transition shows now (white until a tint ran), written into the
  // target graphic's canvas renderer, whose draw multiplies its vertex colours by it.
  const Color& TintColor() const { return tint_; }

  // Makes this the selected selectable (the previous one loses its selection).
  void Select();
  // Ends this one's selection.
  void Deselect();
  static Selectable* CurrentSelected();
  // Every enabled selectable, in enabling order.
  static const std::vector<Selectable*>& AllSelectables();

  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

  void OnEnable() override;
  void OnDisable() override;
  void OnCanvasGroupChanged() override;
  void Update() override;
  void RemapReferences(const RefRemap& map) override { targetGraphic_ = map.Remap(targetGraphic_); }

  // Adds the selectable settings to the registration of a selectable kind (the caller
  // includes engine/eventsystem/SelectableFields.h for their codecs).
  template <class T>
  static void AddSelectableFields(ComponentRegistry::Builder<T>& type) {
    type.Field("interactable", &Selectable::interactable_)
        .Field("transition", &Selectable::transition_)
        .Field("targetGraphic", &Selectable::targetGraphic_)
        .Field("colors", &Selectable::colors_)
        .Field("spriteState", &Selectable::spriteState_)
        .Field("animationTriggers", &Selectable::animationTriggers_);
  }

 protected:
  // Shows `state`; `instant` skips the colour fade. Runs on every change of state while
  // the object is active, and once, instantly, when the selectable is enabled.
  virtual void DoStateTransition(SelectionState state, bool instant);
  // Runs the transition of the current state when the selectable is active.
  void EvaluateAndTransition(bool instant = false);
  bool IsPointerInside() const { return pointerInside_; }
  bool IsPointerDown() const { return pointerDown_; }

 private:
  void StartTint(const Color& target, bool instant);
  // Writes the tint into the target graphic's canvas renderer.
  void ApplyTint();
  void SwapSprite(Sprite* s);
  void TriggerAnimation(const std::string& trigger);
  void ClearStateInstantly();

  // Settings (the registry's fields).
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  Ref<Graphic> targetGraphic_;
  ColorBlock colors_;
  SpriteState spriteState_;
  AnimationTriggers animationTriggers_;

  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasSelection_ = false;
  bool groupsAllow_ = true;
  Color tint_ = Color::White();
  Color tintFrom_ = Color::White();
  Color tintTo_ = Color::White();
  float tintElapsed_ = 0;
  float tintDuration_ = 0;
};

// A button: a left click while interactable raises onClick.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Button() = default;
  Button(const Button& other) : Selectable(other) {}
  Events::UIEvent onClick;
  void OnPointerClick(PointerEventData& e) override;
};

// A switch: a click flips `isOn`; every change raises onValueChanged with the new value.
// Its `graphic` (the check mark) shows while on: its canvas renderer's alpha is 1 on
// and 0 off, set at once or, with the Fade transition, faded over 0.1 s of real time.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  enum class ToggleTransition { None = 0, Fade = 1 };

  Toggle() = default;
  Toggle(const Toggle& other)
      : Selectable(other),
        isOn_(other.isOn_),
        group_(other.group_),
        graphic_(other.graphic_),
        toggleTransition_(other.toggleTransition_) {}
  ~Toggle() override;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ToggleGroup* Group() const { return group_.Get(); }
  // Leaves the old group and joins `g` (null: none); joining while on turns the
  // others of `g` off.
  void SetGroup(ToggleGroup* g);

  Action<bool> onValueChanged;

  Graphic* CheckGraphic() const { return graphic_.Get(); }
  void SetCheckGraphic(Graphic* g);
  ToggleTransition GetToggleTransition() const { return toggleTransition_; }
  void SetToggleTransition(ToggleTransition t) { toggleTransition_ = t; }

  void OnPointerClick(PointerEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Adds the selectable and toggle settings to the registration of a toggle kind (the
  // caller includes engine/eventsystem/SelectableFields.h for their codecs).
  template <class T>
  static void AddToggleFields(ComponentRegistry::Builder<T>& type) {
    AddSelectableFields(type);
    type.Field("isOn", &Toggle::isOn_)
        .Field("group", &Toggle::group_)
        .Field("graphic", &Toggle::graphic_)
        .Field("toggleTransition", &Toggle::toggleTransition_);
  }
  void RemapReferences(const RefRemap& map) override {
    Selectable::RemapReferences(map);
    group_ = map.Remap(group_);
    graphic_ = map.Remap(graphic_);
  }

 private:
  friend class ToggleGroup;
  friend void RegisterEventSystemComponentTypes();  // registers the content fields
  bool isOn_ = true;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
  ToggleTransition toggleTransition_ = ToggleTransition::Fade;
  void Set(bool on, bool notify);
  // Shows the check mark for the current value.
  void PlayEffect(bool instant);
  void SetCheckAlpha(float a);
  Ref<ToggleGroup> joined_;  // the group this toggle is registered with
  float checkFrom_ = 0;
  float checkTo_ = 0;
  float checkElapsed_ = 0;
  bool checkFading_ = false;
};

// Keeps at most one of its toggles on; without allowSwitchOff, exactly one while any
// is enabled (the last one on cannot be switched off).
class ToggleGroup : public UIBehaviour {
 public:
  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup& other) : UIBehaviour(other), allowSwitchOff_(other.allowSwitchOff_) {}

  bool AllowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool a) { allowSwitchOff_ = a; }

  // Turns every other toggle of the group off (reporting it when `notify`).
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  bool AnyTogglesOn() const;
  // The group's enabled toggles that are on, in joining order.
  std::vector<Toggle*> ActiveToggles() const;
  // The first of those, or null.
  Toggle* FirstActiveToggle() const;
  void SetAllTogglesOff(bool notify = true);
  // Without allowSwitchOff and with toggles but none on, the first goes on; of
  // several on, only the first stays on.
  void EnsureValidState();

  void Start() override { EnsureValidState(); }

 private:
  friend void RegisterEventSystemComponentTypes();  // registers the content fields
  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace Engine
