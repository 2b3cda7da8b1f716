#pragma once
// Shader values that differ per object (the lighting of a quality tier, reflection
// cube maps, effect colours), kept beside a renderer and applied through the engine's
// property block once per frame, only when something changed. Values live per
// material index, plus one global set (index -1 or any negative index) that every
// index falls back to. Applying always sets the renderer-wide block: when several
// indices changed in one frame the highest index applied last wins, and a change of
// the global set applies index 0. Main thread only.

#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"

namespace Orlith {

class RendererMaterialPropertyBlock : public Engine::MonoBehaviour {
 public:
  // Small id -> value tables: a block holds a handful of values, so a flat list beats
  // a tree or a hash here.
  template <class T>
  class ValueMap {
   public:
    // Adds or replaces; true when something was added or changed.
    bool Set(int id, const T& v);
    bool Remove(int id);
    const T* Find(int id) const;
    bool empty() const { return values_.empty(); }
    void clear() { values_.clear(); }
    const std::vector<std::pair<int, T>>& values() const { return values_; }

   private:
    std::vector<std::pair<int, T>> values_;
  };

  class BlockData {
   public:
    explicit BlockData(BlockData* defaultData) : defaultData_(defaultData) {}
    // Own flag, or the default data's.
    bool Dirty() const { return dirty_ || (defaultData_ && defaultData_->Dirty()); }
    bool isEmpty() const {
      return floats.empty() && colors.empty() && matrices.empty() && textures.empty() && vectors.empty();
    }
    void SetDirty(bool d) { dirty_ = d; }
    BlockData* defaultData() const { return defaultData_; }
    // The block to apply: null when neither this nor its default holds anything,
    // else the engine block rebuilt from the default data and then from this one.
    const Engine::MaterialPropertyBlock* BuildPropertyBlock();
    // Fills a caller's block the same way and returns it.
    Engine::MaterialPropertyBlock& GetPropertyBlock(Engine::MaterialPropertyBlock& block) const;

    ValueMap<float> floats;
    ValueMap<Engine::Color> colors;
    ValueMap<glm::mat4> matrices;
    ValueMap<Engine::Ref<Engine::Object>> textures;
    ValueMap<glm::vec4> vectors;

   private:
    void FillOwn(Engine::MaterialPropertyBlock& block) const;

    BlockData* defaultData_;
    bool dirty_ = false;
    std::unique_ptr<Engine::MaterialPropertyBlock> block_;
  };

  // The renderer on the same object: looked up once, again while it is missing.
  Engine::Renderer* RendererCache();

  void SetFloat(int id, float v, int materialIndex = -1);
  void SetFloat(std::string_view name, float v, int materialIndex = -1);
  void SetColor(int id, const Engine::Color& c, int materialIndex = -1);
  void SetColor(std::string_view name, const Engine::Color& c, int materialIndex = -1);
  void SetVector(int id, const glm::vec4& v, int materialIndex = -1);
  void SetVector(std::string_view name, const glm::vec4& v, int materialIndex = -1);
  void SetMatrix(int id, const glm::mat4& m, int materialIndex = -1);
  void SetMatrix(std::string_view name, const glm::mat4& m, int materialIndex = -1);
  void SetTexture(int id, Engine::Object* texture, int materialIndex = -1);
  void SetTexture(std::string_view name, Engine::Object* texture, int materialIndex = -1);

  void RemoveFloat(int id, int materialIndex = -1);
  void RemoveFloat(std::string_view name, int materialIndex = -1);
  void RemoveColor(int id, int materialIndex = -1);
  void RemoveColor(std::string_view name, int materialIndex = -1);
  void RemoveVector(int id, int materialIndex = -1);
  void RemoveVector(std::string_view name, int materialIndex = -1);
  void RemoveMatrix(int id, int materialIndex = -1);
  void RemoveMatrix(std::string_view name, int materialIndex = -1);
  void RemoveTexture(int id, int materialIndex = -1);
  void RemoveTexture(std::string_view name, int materialIndex = -1);

  // True and the stored colour when that index's own data has it (a per-index request
  // does not look into the global data); else false and opaque white.
  bool GetColor(int id, Engine::Color& color, int materialIndex = -1) const;

  // Empties every value of every index and marks each changed.
  void Clean();
  // While raised (a cube map is loading), changes wait.
  void AddDelayActive() { ++delayActiveCounter_; }
  void RemoveDelayActive() {
    if (delayActiveCounter_ > 0) --delayActiveCounter_;
  }
  int DelayActiveCount() const { return delayActiveCounter_; }

  // Applies the data of `index` (a negative index: index 0) to the renderer at once.
  void ActivityProperty(int index);

  // The data of an index (negative: the global data); null for an index never written.
  const BlockData* Data(int materialIndex) const;

  void Update() override;

 private:
  BlockData& DataFor(int materialIndex);

  BlockData globalData_{nullptr};
  std::map<int, std::unique_ptr<BlockData>> indexData_;
  int delayActiveCounter_ = 0;
  Engine::Ref<Engine::Renderer> renderer_;
};

}  // namespace Orlith
