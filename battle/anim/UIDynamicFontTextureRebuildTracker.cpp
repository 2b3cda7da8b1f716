/*
 * Splits the work in two: the font callback just marks a node, and a coroutine does the costly
 * relayout at the end of the frame. The nodes, one per reported font, are the state both halves
 * share. Awake claims the single instance, and Start subscribes, fetches the relayout routine and
 * starts the coroutine for that instance alone.
 */
#include "battle/anim/UIDynamicFontTextureRebuildTracker.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Game {

void UIDynamicFontTextureRebuildTracker::FontNode::Validate() {
  if (!m_FontRebuilt) {
    m_FontTextureRebuilt = false;
    Engine::Debug::LogWarning("You need a actual font to validate!");
    return;
  }
  m_FontTextureRebuilt = true;
}

UIDynamicFontTextureRebuildTracker::RebuildRoutine UIDynamicFontTextureRebuildTracker::DefaultLookup() {
  return [](Engine::Font* font) { Engine::Text::RebuildTextsUsingFont(font); };
}

// Gives a reference to one shared function, so a replacement must be assigned before the tracker's
// Start, which reads it once.
std::function<UIDynamicFontTextureRebuildTracker::RebuildRoutine()>&
UIDynamicFontTextureRebuildTracker::RoutineLookup() {
  static std::function<RebuildRoutine()> lookup = DefaultLookup;
  return lookup;
}

void UIDynamicFontTextureRebuildTracker::Awake() {
  if (UIDynamicFontTextureRebuildTracker* other = instance_.Get(); other && other != this) {
    Engine::Debug::LogError(kSecondInstance);
    Engine::Object::Destroy(gameObject());
    return;
  }
  instance_ = Engine::Ref<UIDynamicFontTextureRebuildTracker>(this);
}

void UIDynamicFontTextureRebuildTracker::Start() {
  // A second instance refused in Awake may still get here; it must neither subscribe nor start the
  // loop.
  if (instance_.Get() != this) return;
  token_ = Engine::Font::TextureRebuilt().Add([this](Engine::Font* font) { OnFontTextureRebuilt(font); });
  subscribed_ = true;
  rebuild_ = RoutineLookup() ? RoutineLookup()() : nullptr;
  Engine::Debug::Log(rebuild_ ? "DynamicFontTextureRebuildTracker: found the text rebuild routine for fonts"
                              : "DynamicFontTextureRebuildTracker: no text rebuild routine for fonts found");
  Engine::StartCoroutine(this, AfterUpdates());
}

void UIDynamicFontTextureRebuildTracker::OnDestroy() {
  if (subscribed_) Engine::Font::TextureRebuilt().Remove(token_);
  subscribed_ = false;
  // A refused instance is destroyed too, and must leave the reference to the real one in place.
  if (instance_.RawUnchecked() == this) instance_.Reset();
}

void UIDynamicFontTextureRebuildTracker::OnFontTextureRebuilt(Engine::Font* font) {
  for (FontNode& node : nodes_)
    if (node.m_FontRebuilt && node.m_FontRebuilt.Get() == font) {
      node.Validate();
      return;
    }
  FontNode& node = nodes_.emplace_back();
  node.m_FontRebuilt = Engine::Ref<Engine::Font>(font);
  node.Validate();
}

Engine::Routine UIDynamicFontTextureRebuildTracker::AfterUpdates() {
  for (;;) {
    co_await Engine::WaitForEndOfFrame{};
    RebuildMarked();
  }
}

void UIDynamicFontTextureRebuildTracker::RebuildMarked() {
  // Without a routine the marks simply stay set.
  if (!rebuild_) return;
  for (FontNode& node : nodes_) {
    Engine::Font* font = node.m_FontRebuilt.Get();
    // Skips fonts not rebuilt since their last relayout and fonts that no longer exist.
    if (!node.m_FontTextureRebuilt || !font) continue;
    rebuild_(font);
    // A font without a glyph texture is laid out all the same; there is no size to tell.
    if (const Engine::FontTexture* texture = font->MainTexture())
      Engine::Debug::Log("Texture of dynamic font \"" + font->Name() + "\" is enlarged to " +
                         std::to_string(texture->Width()) + "x" + std::to_string(texture->Height()) + ".");
    node.Invalidate();
  }
}

}  // namespace Game
