#pragma once
// Resizes an element inside a scroll view by where it sits in the view: along the
// view's scrolling axis (vertical when the view scrolls vertically, else
// horizontal), t = (V / 2 + the element's centre) / V, with V the view rectangle's
// length and the centre measured from the view's pivot (not clamped). The size is
// `orgnialSize`, each scaled axis times leftButtomPer + t × (rightTopPer −
// leftButtomPer). At most one resize per frame; none without a scroll view or while
// the view has no area. Resizes on each of the view's value changes while enabled,
// two frames after being enabled, and when its parent changes. Main thread only.

#include <cstdint>

#include "engine/eventsystem/ScrollRect.h"
#include "engine/ui/UIBehaviour.h"

namespace Game {

class SrcollRectSizeScale : public Engine::UIBehaviour {
 public:
  SrcollRectSizeScale() = default;
  SrcollRectSizeScale(const SrcollRectSizeScale& other)
      : Engine::UIBehaviour(other),
        scrollRect_(other.scrollRect_),
        orgnialSize_(other.orgnialSize_),
        scaleWidth_(other.scaleWidth_),
        scaleHeght_(other.scaleHeght_),
        leftButtomPer_(other.leftButtomPer_),
        rightTopPer_(other.rightTopPer_) {}

  Engine::ScrollRect* scrollRect() const { return scrollRect_.Get(); }
  void SetScrollRect(Engine::ScrollRect* s) { scrollRect_ = s; }
  void SetOrgnialSize(const Engine::Vector2& s) { orgnialSize_ = s; }
  void SetScaleWidth(bool b) { scaleWidth_ = b; }
  void SetScaleHeght(bool b) { scaleHeght_ = b; }
  void SetLeftButtomPer(const Engine::Vector2& v) { leftButtomPer_ = v; }
  void SetRightTopPer(const Engine::Vector2& v) { rightTopPer_ = v; }
  std::int32_t SettedFrameCount() const { return settedFrameCount_; }

  // Resizes the element (the position argument is not read).
  void OnScrollValChange(Engine::Vector2 pos);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;
  void RemapReferences(const Engine::RefRemap& map) override { scrollRect_ = map.Remap(scrollRect_); }

  static void RegisterComponentType();

 private:
  Engine::Ref<Engine::ScrollRect> scrollRect_;
  Engine::Vector2 orgnialSize_{0.0f};
  bool scaleWidth_ = false;
  bool scaleHeght_ = false;
  Engine::Vector2 leftButtomPer_{0.0f};
  Engine::Vector2 rightTopPer_{0.0f};
  Engine::Ref<Engine::RectTransform> tranCahe_;
  Engine::Ref<Engine::RectTransform> rectScollTranCache_;
  std::int32_t settedFrameCount_ = 0;
};

}  // namespace Game
