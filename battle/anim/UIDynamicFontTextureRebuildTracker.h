#pragma once
// Lays interface texts out again after a dynamic font's glyph texture was rebuilt. The
// engine reports each rebuild; the tracker marks the font and, once all updates of the
// frame have run, calls the UI system's relayout of every text using it, once per font
// and frame however often the font was rebuilt. One instance at a time: a second one
// destroys its own object. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/ui/Font.h"

namespace Game {

class UIDynamicFontTextureRebuildTracker final : public Engine::MonoBehaviour {
 public:
  static constexpr const char* kSecondInstance =
      "There is only one DynamicFontTextureRebuildTracker instance allowed!";

  struct FontNode {
    bool m_FontTextureRebuilt = false;
    Engine::Ref<Engine::Font> m_FontRebuilt;
    // Marks the font rebuilt; a node whose font is gone is cleared with a warning.
    void Validate();
    void Invalidate() { m_FontTextureRebuilt = false; }
  };

  // The UI system's relayout of every text using a font.
  using RebuildRoutine = std::function<void(Engine::Font*)>;
  // How the tracker finds that routine when it starts (the text system's by default;
  // tests may put another, or one that finds nothing, in place).
  static std::function<RebuildRoutine()>& RoutineLookup();
  static RebuildRoutine DefaultLookup();

  UIDynamicFontTextureRebuildTracker() = default;
  UIDynamicFontTextureRebuildTracker(const UIDynamicFontTextureRebuildTracker& other)
      : MonoBehaviour(other) {}

  static UIDynamicFontTextureRebuildTracker* Instance() { return instance_.Get(); }
  const std::vector<FontNode>& Nodes() const { return nodes_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnFontTextureRebuilt(Engine::Font* font);
  void RebuildMarked();
  Engine::Routine AfterUpdates();

  static inline Engine::Ref<UIDynamicFontTextureRebuildTracker> instance_;
  std::vector<FontNode> nodes_;
  RebuildRoutine rebuild_;
  Engine::Action<Engine::Font*>::Token token_ = 0;
  bool subscribed_ = false;
};

}  // namespace Game
