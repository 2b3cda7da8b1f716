/*
 * Keeps shader values in flat id tables and hands them to the engine as one property block when
 * they have changed. Setters and removers pick their table through DataFor and raise a dirty flag
 * only for a real change; the name overloads just resolve the id first. Update polls the flags and
 * calls ActivityProperty, which rebuilds the block from the global values and then the index's
 * own, so the own value wins where both hold an id.
 */
#include "render/kit/RendererMaterialPropertyBlock.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "render/kit/ShaderPropertyIds.h"

namespace Orlith {

template <class T>
bool RendererMaterialPropertyBlock::ValueMap<T>::Set(int id, const T& v) {
  for (auto& [key, value] : values_) {
    if (key != id) continue;
    // An equal value reports no change, so writing the same value every frame causes no new apply.
    // A float NaN is unequal to itself and therefore counts as a change on each write.
    if (value == v) return false;
    value = v;
    return true;
  }
  values_.emplace_back(id, v);
  return true;
}

template <class T>
bool RendererMaterialPropertyBlock::ValueMap<T>::Remove(int id) {
  auto it = std::find_if(values_.begin(), values_.end(), [id](const auto& p) { return p.first == id; });
  if (it == values_.end()) return false;
  values_.erase(it);
  return true;
}

// The result points into the vector: a Set that adds an id, a Remove or a clear can leave it
// dangling, so read it at once.
template <class T>
const T* RendererMaterialPropertyBlock::ValueMap<T>::Find(int id) const {
  for (const auto& [key, value] : values_)
    if (key == id) return &value;
  return nullptr;
}

// The value kinds a block holds, for readers of Data() outside this file.
template class RendererMaterialPropertyBlock::ValueMap<float>;
template class RendererMaterialPropertyBlock::ValueMap<Engine::Color>;
template class RendererMaterialPropertyBlock::ValueMap<glm::mat4>;
template class RendererMaterialPropertyBlock::ValueMap<Engine::Ref<Engine::Object>>;
template class RendererMaterialPropertyBlock::ValueMap<glm::vec4>;

void RendererMaterialPropertyBlock::BlockData::FillOwn(Engine::MaterialPropertyBlock& block) const {
  // The engine's order: floats, colours, matrices, textures, vectors.
  for (const auto& [id, v] : floats.values()) block.SetFloat(id, v);
  for (const auto& [id, v] : colors.values()) block.SetColor(id, v);
  for (const auto& [id, v] : matrices.values()) block.SetMatrix(id, v);
  for (const auto& [id, v] : textures.values()) block.SetTexture(id, v.Get());
  for (const auto& [id, v] : vectors.values()) block.SetVector(id, v);
}

const Engine::MaterialPropertyBlock* RendererMaterialPropertyBlock::BlockData::BuildPropertyBlock() {
  if ((!defaultData_ || defaultData_->isEmpty()) && isEmpty()) return nullptr;
  if (!block_) block_ = std::make_unique<Engine::MaterialPropertyBlock>();
  // The engine block is reused between builds; without this, a value removed since the last build
  // would still be in it.
  block_->Clear();
  return &GetPropertyBlock(*block_);
}

Engine::MaterialPropertyBlock& RendererMaterialPropertyBlock::BlockData::GetPropertyBlock(
    Engine::MaterialPropertyBlock& block) const {
  // Defaults go in first and own values overwrite them: with a global float of 1 and an own float
  // of 2 under the same id, the block ends up with 2.
  if (defaultData_) defaultData_->FillOwn(block);
  FillOwn(block);
  return block;
}

Engine::Renderer* RendererMaterialPropertyBlock::RendererCache() {
  if (!renderer_ && !Engine::IsNull(gameObject())) {
    renderer_ = Engine::Ref<Engine::Renderer>(GetComponent<Engine::Renderer>());
  }
  return renderer_.Get();
}

RendererMaterialPropertyBlock::BlockData& RendererMaterialPropertyBlock::DataFor(int materialIndex) {
  if (materialIndex < 0) return globalData_;
  // operator[] adds an empty slot for a new index, so even a Remove on an index never written
  // creates its data.
  auto& slot = indexData_[materialIndex];
  if (!slot) slot = std::make_unique<BlockData>(&globalData_);
  return *slot;
}

const RendererMaterialPropertyBlock::BlockData* RendererMaterialPropertyBlock::Data(int materialIndex) const {
  if (materialIndex < 0) return &globalData_;
  auto it = indexData_.find(materialIndex);
  return it == indexData_.end() ? nullptr : it->second.get();
}

namespace {
template <class Map, class V>
void SetIn(RendererMaterialPropertyBlock::BlockData& d, Map& map, int id, const V& v) {
  // Only ever raises the flag: a write that changes nothing leaves an earlier, still unapplied
  // change pending.
  if (map.Set(id, v)) d.SetDirty(true);
}
template <class Map>
void RemoveIn(RendererMaterialPropertyBlock::BlockData& d, Map& map, int id) {
  if (map.Remove(id)) d.SetDirty(true);
}
}  // namespace

void RendererMaterialPropertyBlock::SetFloat(int id, float v, int index) {
  BlockData& d = DataFor(index);
  SetIn(d, d.floats, id, v);
}
void RendererMaterialPropertyBlock::SetColor(int id, const Engine::Color& c, int index) {
  BlockData& d = DataFor(index);
  SetIn(d, d.colors, id, c);
}
void RendererMaterialPropertyBlock::SetVector(int id, const glm::vec4& v, int index) {
  BlockData& d = DataFor(index);
  SetIn(d, d.vectors, id, v);
}
void RendererMaterialPropertyBlock::SetMatrix(int id, const glm::mat4& m, int index) {
  BlockData& d = DataFor(index);
  SetIn(d, d.matrices, id, m);
}
void RendererMaterialPropertyBlock::SetTexture(int id, Engine::Object* t, int index) {
  BlockData& d = DataFor(index);
  SetIn(d, d.textures, id, Engine::Ref<Engine::Object>(t));
}
void RendererMaterialPropertyBlock::SetFloat(std::string_view n, float v, int index) {
  SetFloat(ShaderPropertyIds::Get(n), v, index);
}
void RendererMaterialPropertyBlock::SetColor(std::string_view n, const Engine::Color& c, int index) {
  SetColor(ShaderPropertyIds::Get(n), c, index);
}
void RendererMaterialPropertyBlock::SetVector(std::string_view n, const glm::vec4& v, int index) {
  SetVector(ShaderPropertyIds::Get(n), v, index);
}
void RendererMaterialPropertyBlock::SetMatrix(std::string_view n, const glm::mat4& m, int index) {
  SetMatrix(ShaderPropertyIds::Get(n), m, index);
}
void RendererMaterialPropertyBlock::SetTexture(std::string_view n, Engine::Object* t, int index) {
  SetTexture(ShaderPropertyIds::Get(n), t, index);
}

void RendererMaterialPropertyBlock::RemoveFloat(int id, int index) {
  BlockData& d = DataFor(index);
  RemoveIn(d, d.floats, id);
}
void RendererMaterialPropertyBlock::RemoveColor(int id, int index) {
  BlockData& d = DataFor(index);
  RemoveIn(d, d.colors, id);
}
void RendererMaterialPropertyBlock::RemoveVector(int id, int index) {
  BlockData& d = DataFor(index);
  RemoveIn(d, d.vectors, id);
}
void RendererMaterialPropertyBlock::RemoveMatrix(int id, int index) {
  BlockData& d = DataFor(index);
  RemoveIn(d, d.matrices, id);
}
void RendererMaterialPropertyBlock::RemoveTexture(int id, int index) {
  BlockData& d = DataFor(index);
  RemoveIn(d, d.textures, id);
}
void RendererMaterialPropertyBlock::RemoveFloat(std::string_view n, int index) {
  RemoveFloat(ShaderPropertyIds::Get(n), index);
}
void RendererMaterialPropertyBlock::RemoveColor(std::string_view n, int index) {
  RemoveColor(ShaderPropertyIds::Get(n), index);
}
void RendererMaterialPropertyBlock::RemoveVector(std::string_view n, int index) {
  RemoveVector(ShaderPropertyIds::Get(n), index);
}
void RendererMaterialPropertyBlock::RemoveMatrix(std::string_view n, int index) {
  RemoveMatrix(ShaderPropertyIds::Get(n), index);
}
void RendererMaterialPropertyBlock::RemoveTexture(std::string_view n, int index) {
  RemoveTexture(ShaderPropertyIds::Get(n), index);
}

bool RendererMaterialPropertyBlock::GetColor(int id, Engine::Color& color, int index) const {
  const BlockData* d = Data(index);
  if (const Engine::Color* c = d ? d->colors.Find(id) : nullptr) {
    color = *c;
    return true;
  }
  color = Engine::Color::White();
  return false;
}

void RendererMaterialPropertyBlock::Clean() {
  auto empty = [](BlockData& d) {
    d.floats.clear();
    d.colors.clear();
    d.matrices.clear();
    d.textures.clear();
    d.vectors.clear();
    // Raised even where nothing was stored. The next Update that is not held back finds the global
    // data dirty and applies index 0, whose build yields null because its own and the global
    // tables are empty. The slots themselves stay for reuse.
    d.SetDirty(true);
  };
  empty(globalData_);
  for (auto& [index, d] : indexData_) empty(*d);
}

// Leaves the dirty flags and the delay counter alone, so a direct call works even while changes
// are held back, and Update applies again if a flag is still up.
void RendererMaterialPropertyBlock::ActivityProperty(int index) {
  Engine::Renderer* r = RendererCache();
  if (!r) return;
  r->SetPropertyBlock(DataFor(index < 0 ? 0 : index).BuildPropertyBlock());
}

void RendererMaterialPropertyBlock::Update() {
  // The flags stay raised while waiting, so what changed in the meantime is picked up by the first
  // Update after the counter is back at 0.
  if (delayActiveCounter_ != 0) return;
  if (globalData_.Dirty()) {
    ActivityProperty(-1);
    globalData_.SetDirty(false);
    // A per-index change of the same frame is settled here too: with its flag left up, the next
    // Update would apply that index over the block just set.
    for (auto& [index, d] : indexData_) d->SetDirty(false);
    return;
  }
  for (auto& [index, d] : indexData_) {
    if (!d->Dirty()) continue;
    ActivityProperty(index);
    d->SetDirty(false);
  }
}

}  // namespace Orlith
