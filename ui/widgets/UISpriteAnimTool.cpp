/*
 * Plays numbered atlas sprites on the object's image. Update picks the next frame when its time
 * has come, and Frame looks the sprite up once and caches it. A new name or ReInit goes back to
 * frame 1 through ShowFirstFrame.
 */
#include "ui/widgets/UISpriteAnimTool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Game {

void UISpriteAnimTool::Awake() { image_ = Engine::Ref<Engine::Image>(GetComponent<Engine::Image>()); }

Engine::Sprite* UISpriteAnimTool::Frame(int k) {
  if (auto it = spriteCache.find(k); it != spriteCache.end()) return it->second.Get();
  Engine::Sprite* s = atlas ? atlas->GetSprite(animName + std::to_string(k)) : nullptr;
  spriteCache.emplace(k, Engine::Ref<Engine::Sprite>(s));
  return s;
}

void UISpriteAnimTool::ShowFirstFrame() {
  curIndex = 1;
  nextSetTime = 0;
  if (!image_) image_ = Engine::Ref<Engine::Image>(GetComponent<Engine::Image>());
  Engine::Image* image = image_.Get();
  if (!image) return;
  image->SetSprite(Frame(1));
  if (autoNative) image->SetNativeSize();
}

void UISpriteAnimTool::SetAnimName(std::string name) {
  if (name == animName) return;
  animName = std::move(name);
  // The cache is keyed by number alone, so it must be emptied before ShowFirstFrame asks for frame
  // 1.
  spriteCache.clear();
  ShowFirstFrame();
}

void UISpriteAnimTool::ReInit() { ShowFirstFrame(); }

void UISpriteAnimTool::Update() {
  if (!atlas || animName.empty() || picNum <= 0) return;
  const float now = Engine::Time::TimeSinceStartup();
  if (now <= nextSetTime) return;
  nextSetTime = now + speed;
  // With picNum 3 this gives 1, 2, 3, 1; the check above keeps picNum from being zero here.
  curIndex = curIndex % picNum + 1;
  Engine::Image* image = image_.Get();
  Engine::Sprite* sprite = Frame(curIndex);
  if (!image || !sprite) return;
  image->SetSprite(sprite);
  if (autoNative) image->SetNativeSize();
}

}  // namespace Game
