/*
 * Looks up camera framing for model previews and keeps the current set in the brain. SetKey copies
 * the asset's data into m_Data, and SetCurMainResPath takes the offset and angles from that copy,
 * so later edits to the asset show up there only after SetKey runs again.
 */
#include "shell/camera/ModelCamera.h"

namespace Game {
namespace {

// A missing entry yields zero, and find leaves the map unchanged, where operator[] would add a
// key.
glm::vec3 Entry(const std::map<std::string, glm::vec3>& entries, const std::string& key) {
  auto it = entries.find(key);
  return it != entries.end() ? it->second : glm::vec3(0.0f);
}

}  // namespace

glm::vec3 ModelCameraData::GetResOffset(const std::string& resPath) const {
  return Entry(resOffsets, resPath);
}
glm::vec3 ModelCameraData::GetEularAngle(const std::string& resPath) const {
  return Entry(resEularAngles, resPath);
}

ModelCameraData ModelCameraDataAsset::GetData(const std::string& key) const {
  auto it = m_Datas.find(key);
  return it != m_Datas.end() ? it->second : ModelCameraData();
}

void ModelCameraDataAsset::SetData(const std::string& key, const ModelCameraData& data) {
  if (key.empty()) return;
  m_Datas[key] = data;
}

void ModelCameraBrain::SetKey(const std::string& key) {
  m_Key = key;
  m_Data = GetData();
}

void ModelCameraBrain::SetCurMainResPath(const std::string& path) {
  // Set the key first: the lookup reads the data held at this moment.
  if (path != curMainResPath) {
    curMainResOffset = m_Data.GetResOffset(path);
    curMainResEularAngle = m_Data.GetEularAngle(path);
  }
  curMainResPath = path;
}

ModelCameraData ModelCameraBrain::GetData() const {
  const ModelCameraDataAsset* asset = m_DataAsset.Get();
  return asset ? asset->GetData(m_Key) : ModelCameraData();
}

void ModelCameraBrain::OnRelease() {
  m_Key.clear();
  m_Data = ModelCameraData();
  OnDataChanged = nullptr;
}

}  // namespace Game
