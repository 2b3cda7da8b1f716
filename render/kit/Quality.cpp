#include "render/kit/Quality.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Orlith {
namespace {

struct QualityState {
  std::string current = "Middle";
  QualitySetting* active = nullptr;
  Engine::Ref<Quality> com;
  Engine::Ref<Engine::GameObject> comObject;
};

// The tier name is process-wide (it survives scene loads); a world reset starts over.
QualityState& State() {
  static QualityState* state = [] {
    auto* p = new QualityState();  // lives for the process; Reset empties it
    Engine::World::AddResetHook([p] {
      *p = QualityState{};
      Quality::QualityNames = {"Low", "Middle", "High"};
    });
    return p;
  }();
  return *state;
}

}  // namespace

void Quality::SetQualityNames(std::vector<std::string> names) {
  if (names.size() != 3)
    throw std::invalid_argument("Quality.QualityNames takes three tier names, got " +
                                std::to_string(names.size()));
  State();  // a world reset brings the default names back
  QualityNames = std::move(names);
}

std::string Quality::DefaultQuality() { return QualityNames.size() > 1 ? QualityNames[1] : std::string(); }

const std::string& Quality::CurrentQuality() { return State().current; }

namespace {

void SwitchQuality(std::string name, const std::vector<QualityRenderer*>* renderers) {
  QualityState& s = State();
  if (name == s.current) return;
  s.current = std::move(name);
  if (Quality* q = Quality::CurrentQualityCom()) q->Activate(renderers);
}

}  // namespace

void Quality::SetCurrentQuality(std::string name) { SwitchQuality(std::move(name), nullptr); }

void Quality::SetCurrentQuality(std::string name, const std::vector<QualityRenderer*>& renderers) {
  SwitchQuality(std::move(name), &renderers);
}

Quality* Quality::CurrentQualityCom() {
  QualityState& s = State();
  if (!s.comObject || !s.com || s.com->IsDestroying()) {
    s.com = Engine::Ref<Quality>(Engine::GameObject::FindObjectOfType<Quality>());
    s.comObject = Engine::Ref<Engine::GameObject>(s.com ? s.com->gameObject() : nullptr);
  }
  return s.com.Get();
}

QualitySetting* Quality::GetQualitySetting(std::string_view name) {
  Quality* q = CurrentQualityCom();
  return q ? q->GetSetting(name) : nullptr;
}

QualitySetting* Quality::GetActiveQualitySetting() { return State().active; }

void Quality::ActivityRendererQuality(std::string_view name, RendererMaterialPropertyBlock* block) {
  if (!block) return;
  if (QualitySetting* s = GetQualitySetting(name)) s->SetupMaterialProperty(*block);
}

void Quality::DeactivityRendererQuality(RendererMaterialPropertyBlock* block) {
  if (block) QualitySetting::CleanMaterialProperty(*block);
}

void Quality::BuildTable() {
  tableBuilt_ = true;
  table_.clear();
  const size_t n = std::min(qualitySettingKeys.size(), qualitySettingValues.size());
  if (qualitySettingKeys.size() != qualitySettingValues.size())
    Engine::Debug::LogWarning("Quality: " + std::to_string(qualitySettingKeys.size()) + " tier names and " +
                              std::to_string(qualitySettingValues.size()) + " configurations on '" +
                              gameObject()->Name() + "'; the first " + std::to_string(n) + " are used");
  for (size_t i = 0; i < n; ++i) {
    const std::string& key = qualitySettingKeys[i];
    const bool seen =
        std::any_of(table_.begin(), table_.end(), [&](const auto& e) { return e.first == key; });
    if (seen) {
      Engine::Debug::LogWarning("Quality: tier '" + key + "' is configured twice on '" +
                                gameObject()->Name() + "'; the first configuration is kept");
      continue;
    }
    table_.emplace_back(key, i);
  }
}

QualitySetting* Quality::GetSetting(std::string_view name) {
  if (!tableBuilt_) BuildTable();
  for (const auto& [key, index] : table_)
    if (key == name && index < qualitySettingValues.size()) return &qualitySettingValues[index];
  return nullptr;
}

QualitySetting& Quality::CurrentQualitySetting() {
  QualitySetting* s = GetSetting(CurrentQuality());
  return s ? *s : QualitySetting::defaultSetting();
}

glm::vec3 Quality::ShadowDirection() const {
  if (const Engine::Light* l = sceneSun.Get()) return l->transform()->EulerAngles();
  return shadowSetting.direction;
}

float Quality::Strength() const {
  if (const Engine::Light* l = sceneSun.Get()) return l->shadowStrength();
  return shadowSetting.strength;
}

void Quality::SetStrength(float strength) {
  if (Engine::Light* l = sceneSun.Get())
    l->SetShadowStrength(strength);
  else
    shadowSetting.strength = strength;
}

void Quality::RememberActive(QualitySetting* setting) { State().active = setting; }

bool Quality::OwnsSetting(const QualitySetting* setting) const {
  return std::any_of(qualitySettingValues.begin(), qualitySettingValues.end(),
                     [setting](const QualitySetting& s) { return &s == setting; });
}

void Quality::OnDestroy() {
  QualityState& s = State();
  // The remembered setting lives in this component (or is the default that stood in
  // for its current tier): forget it with the component.
  if (s.active && (s.active == &CurrentQualitySetting() || OwnsSetting(s.active))) s.active = nullptr;
  if (s.com.Get() == this) {
    s.com = nullptr;
    s.comObject = nullptr;
  }
}

}  // namespace Orlith
