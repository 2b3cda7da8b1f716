#pragma once
// The game's audio front end: sound effects named by asset path, played once at no
// position or following a transform, behind the effect switch and volume; and the
// animation-event sounds of the battle's animation-event handler. Main thread only;
// loads complete on the main thread.

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "device/audio/AudioItem.h"
#include "engine/core/Transform.h"
#include "framework/core/ComponentSingleton.h"

namespace Game {

class AudioManager final : public ComponentSingleton<AudioManager> {
 public:
  // The seam to the asset system: loads a path and answers once with the object or an
  // error text. Tests put a fake in its place.
  using Loader = std::function<void(const std::string& path, std::type_index type,
                                    std::function<void(Engine::Object*, const std::string&)> done)>;
  static Loader& PathLoader();
  static Loader DefaultPathLoader();

  // Component settings: the distance range given to every audio source a sound item sets
  // up, copied to the sound manager when this manager is created.
  float SourceMinDistance = 0;
  float SourceMaxDistance = 0;

  void Awake() override;

  bool EffectFlag() const { return m_EffectFlag; }
  void SetEffectFlag(bool on) { m_EffectFlag = on; }
  float EffectVolume() const { return m_EffectVolume; }
  void SetEffectVolume(float v) { m_EffectVolume = v; }

  // Once, with no position and no completion action.
  void PlayEffect(const std::string& path);
  // Once, following `pos` (at no position when it is null).
  void PlayEffect3D(const std::string& path, Engine::Transform* pos);

 private:
  void playEffectInternal(const std::string& path, Engine::Transform* pos);

  bool m_EffectFlag = true;
  float m_EffectVolume = 1;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// Sounds bound to animation-event keys, filled in the editor and owned by the battle's
// animation-event handler.
struct AnimationEventAudio {
  struct Data {
    std::string key;   // animation-event key
    std::string path;  // sound asset path
  };
  std::vector<Data> data;
  bool destroyed = false;

  // Every binding whose key equals `eveKey`, in order, plays positioned at `pos`.
  void OnAudio(const std::string& eveKey, Engine::Transform* pos) const;
};

}  // namespace Game
