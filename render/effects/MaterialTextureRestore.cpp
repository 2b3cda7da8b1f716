#include "render/effects/MaterialTextureRestore.h"

#include <exception>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Debug.h"
#include "shell/scene/SceneLoaders.h"

namespace Game {
namespace {

// Reports the queue job finished exactly once: when the texture has been dealt with, or
// when the last holder of the job's callback lets go without it having answered.
struct QueueJobDone {
  QueueJobDone() = default;
  QueueJobDone(const QueueJobDone&) = delete;
  QueueJobDone& operator=(const QueueJobDone&) = delete;
  ~QueueJobDone() { Complete(); }
  void Complete() {
    if (done) return;
    done = true;
    AsyncQueue::AsyncComplete();
  }
  bool done = false;
};

// Completes on leaving the scope, also by an exception.
struct CompleteOnExit {
  std::shared_ptr<QueueJobDone> job;
  ~CompleteOnExit() { job->Complete(); }
};

}  // namespace

void MaterialTextureRestore::Start() {
  Engine::Ref<MaterialTextureRestore> self(this);
  for (std::size_t d = 0; d < matsConfigs.size(); ++d) {
    for (std::size_t t = 0; t < matsConfigs[d].textures.size(); ++t) {
      AsyncQueue::ExeAsync([self, d, t] {
        // Completes here on the early paths, else when the answer comes (or is dropped).
        auto job = std::make_shared<QueueJobDone>();
        MaterialTextureRestore* me = self.Get();
        if (!me || me->hasDestroy || d >= me->matsConfigs.size() || t >= me->matsConfigs[d].textures.size()) {
          job->Complete();
          return;
        }
        try {
          me->matsConfigs[d].textures[t].texture.GetAsset([self, d, t, job](Engine::Texture2D* texture) {
            CompleteOnExit answered{job};
            MaterialTextureRestore* m = self.Get();
            if (!m || m->hasDestroy || !texture || d >= m->matsConfigs.size()) return;
            const Data& data = m->matsConfigs[d];
            if (!data.mat || t >= data.textures.size()) return;
            data.mat->SetTexture(data.textures[t].propertyName, texture);
          });
        } catch (...) {
          Engine::Debug::LogException(std::current_exception());
          job->Complete();
        }
      });
    }
  }
}

}  // namespace Game
