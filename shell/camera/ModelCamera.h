#pragma once
// Per-model camera framing for model previews. A data asset keeps, per key, how the
// preview camera frames a model (offset, anchor, fill, angles, and per resource path
// its own offset and angles); the brain on the preview camera holds the data of its
// current key and the offset and angles of the current main resource. The scripts
// read ModelCameraProperty (locks and bounds) from the model. Main thread only.

#include <functional>
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "engine/assets/DataAssets.h"
#include "engine/core/Component.h"

namespace Game {

enum class ModelCameraAnchor : int { Top = 0, Center = 1, Bottom = 2 };
enum class ModelCameraInteractable : int { DontChange = 0, ForceTrue = 1, ForceFalse = 2 };
enum class ModelCameraAdaption : int { Always = 0, Once = 1, Never = 2 };
enum class ModelCameraFill : int { DontFill = 0, BasedOnWidth = 1, BasedOnHeight = 2 };

class ModelCameraData {
 public:
  glm::vec3 offset{0.0f, 0.0f, -7.5f};
  ModelCameraAnchor anchor = ModelCameraAnchor::Center;
  ModelCameraInteractable interactable = ModelCameraInteractable::DontChange;
  ModelCameraAdaption adaption = ModelCameraAdaption::Always;
  ModelCameraFill fill = ModelCameraFill::DontFill;
  glm::vec3 rotationEularAngle{0.0f};
  std::map<std::string, glm::vec3> resOffsets;
  std::map<std::string, glm::vec3> resEularAngles;

  // The entry for a resource path, or zero.
  glm::vec3 GetResOffset(const std::string& resPath) const;
  glm::vec3 GetEularAngle(const std::string& resPath) const;
};

class ModelCameraDataAsset final : public Engine::ScriptableObject {
 public:
  using Engine::ScriptableObject::ScriptableObject;
  std::map<std::string, ModelCameraData> m_Datas;

  // A copy of the stored data, or a new default one (not stored).
  ModelCameraData GetData(const std::string& key) const;
  // Ignored for an empty key; else sets or adds.
  void SetData(const std::string& key, const ModelCameraData& data);
  void Dispose() {}
};

class ModelCameraBrain final : public Engine::MonoBehaviour {
 public:
  using DataChanged = std::function<void(ModelCameraData)>;

  Engine::Ref<ModelCameraDataAsset> m_DataAsset;
  ModelCameraData m_Data;
  glm::vec3 curMainResOffset{0.0f};
  glm::vec3 curMainResEularAngle{0.0f};
  // For the scripts: they set it; the brain only clears it on release.
  DataChanged OnDataChanged;

  const std::string& Key() const { return m_Key; }
  // Stores the key and takes its data from the asset (a default one without an asset).
  void SetKey(const std::string& key);
  const std::string& CurMainResPath() const { return curMainResPath; }
  // A new path takes its offset and angles from the current data; the path is stored
  // in any case.
  void SetCurMainResPath(const std::string& path);
  // The asset's data of the current key (a default one without an asset).
  ModelCameraData GetData() const;
  // No key, default data, no callback.
  void OnRelease();

 private:
  std::string m_Key;
  std::string curMainResPath;
};

class ModelCameraProperty final : public Engine::MonoBehaviour {
 public:
  bool locked = false;
  glm::vec3 boundMax{0.0f};
  glm::vec3 boundMin{0.0f};
};

}  // namespace Game
