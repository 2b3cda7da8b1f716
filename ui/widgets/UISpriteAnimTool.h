#pragma once
// A frame animation from numbered sprites of an atlas: frame k is the sprite named
// animName followed by k. Frames run 1, 2, ..., picNum, 1, ... one every `speed`
// seconds of game time; a frame the atlas lacks keeps the sprite shown before it.
// Looked-up frames (missing ones too) are kept until the name changes. Main thread only.

#include <map>
#include <string>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace Game {

class UISpriteAnimTool : public Engine::MonoBehaviour {
 public:
  UISpriteAnimTool() = default;
  UISpriteAnimTool(const UISpriteAnimTool& other)
      : Engine::MonoBehaviour(other),
        atlas(other.atlas),
        animName(other.animName),
        picNum(other.picNum),
        speed(other.speed),
        autoNative(other.autoNative) {}

  void Awake() override;
  void Update() override;

  const std::string& AnimName() const { return animName; }
  // A different name starts the new animation at frame 1, shown at once.
  void SetAnimName(std::string name);
  int PicNum() const { return picNum; }
  void SetPicNum(int n) { picNum = n; }
  float Speed() const { return speed; }
  void SetSpeed(float s) { speed = s; }
  // Starts again at frame 1, shown at once; keeps the name and the looked-up frames.
  void ReInit();

  int CurrentFrame() const { return curIndex; }

  Engine::Ref<Engine::SpriteAtlas> atlas;
  std::string animName;
  int picNum = 0;
  float speed = 0;
  bool autoNative = false;

 private:
  Engine::Sprite* Frame(int k);
  void ShowFirstFrame();

  Engine::Ref<Engine::Image> image_;
  int curIndex = 0;
  std::map<int, Engine::Ref<Engine::Sprite>> spriteCache;
  float nextSetTime = 0;
};

}  // namespace Game
