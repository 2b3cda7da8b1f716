/*
 * Keeps a list with one record per held camera: its place from before the first hold, and the
 * running holds. Begin adds to the list and hands out a token; End searches the records for that
 * token, moves the camera if needed, then destroys the hold's object. A record goes with its last
 * hold, so the next first hold reads the camera's place afresh.
 */
#include "battle/skill/SkillCameraHold.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"

namespace Game::SkillCameraHold {

namespace {

struct Hold {
  Token token;
  Engine::Ref<Engine::GameObject> attach;
};

struct Held {
  Engine::Ref<Engine::Camera> camera;
  int cameraId = 0;
  Engine::Ref<Engine::Transform> parent;
  Engine::Vector3 position{0};
  Engine::Quaternion rotation{1, 0, 0, 0};
  Engine::Vector3 scale{1};
  float fieldOfView = 60;
  std::vector<Hold> holds;  // oldest first
};

std::vector<Held>& Cameras() {
  static std::vector<Held> cameras;
  return cameras;
}

Token g_next = 0;

// A world reset drops the records without moving a camera. g_next is not set back, so a token from
// before the reset matches no later hold and End ignores it.
const bool g_resetHook = [] {
  Engine::World::AddResetHook([] { Cameras().clear(); });
  return true;
}();

}  // namespace

Token Begin(Engine::Camera* cam, Engine::GameObject* attach) {
  (void)g_resetHook;
  if (!cam) return 0;
  auto& all = Cameras();
  const int id = cam->GetInstanceID();
  auto it = std::find_if(all.begin(), all.end(), [id](const Held& h) { return h.cameraId == id; });
  // The place is read before any reparenting and for the first hold alone: at a second hold the
  // camera may already sit under another hold's object, and its local pose there is not the one to
  // restore.
  if (it == all.end()) {
    Engine::Transform* t = cam->transform();
    Held h;
    h.camera = Engine::Ref<Engine::Camera>(cam);
    h.cameraId = id;
    h.parent = Engine::Ref<Engine::Transform>(t->Parent());
    h.position = t->LocalPosition();
    h.rotation = t->LocalRotation();
    h.scale = t->LocalScale();
    h.fieldOfView = cam->FieldOfView();
    all.push_back(std::move(h));
    // push_back can move the records, so the iterator is taken again.
    it = all.end() - 1;
  }
  const Token token = ++g_next;
  it->holds.push_back({token, Engine::Ref<Engine::GameObject>(attach)});
  if (attach) cam->transform()->SetParent(attach->transform(), true);
  return token;
}

void End(Token token) {
  if (token == 0) return;
  auto& all = Cameras();
  for (auto it = all.begin(); it != all.end(); ++it) {
    auto hold =
        std::find_if(it->holds.begin(), it->holds.end(), [token](const Hold& h) { return h.token == token; });
    if (hold == it->holds.end()) continue;
    Engine::GameObject* attach = hold->attach.Get();
    it->holds.erase(hold);
    Engine::Camera* cam = it->camera.Get();
    // Tested after the erase, so empty means the last hold ended. With holds A then B, both with
    // objects, the camera sits under B's: ending A just destroys A's object, while ending B first
    // moves the camera under A's.
    if (cam && it->holds.empty()) {
      Engine::Transform* t = cam->transform();
      // The remembered parent, unless it went meanwhile (then the scene root).
      Engine::Transform* parent = it->parent.Get();
      t->SetParent(parent && !parent->gameObject()->IsDestroying() ? parent : nullptr, false);
      t->SetLocalPosition(it->position);
      t->SetLocalRotation(it->rotation);
      t->SetLocalScale(it->scale);
      cam->SetFieldOfView(it->fieldOfView);
    } else if (cam && attach && cam->transform()->Parent() == attach->transform()) {
      // Another hold still runs: the camera goes to the newest one's object, keeping its
      // pose there (or to the remembered parent when that hold has none).
      Engine::Transform* next = nullptr;
      for (auto h = it->holds.rbegin(); h != it->holds.rend() && !next; ++h)
        if (Engine::GameObject* go = h->attach.Get()) next = go->transform();
      if (!next) next = it->parent.Get();
      cam->transform()->SetParent(next, false);
    }
    // Comes after the reparenting, because destroying an object takes its children with it. It
    // also runs when the camera itself is gone.
    if (attach) Engine::Object::Destroy(attach);
    if (it->holds.empty()) all.erase(it);
    return;
  }
}

int Count(const Engine::Camera* cam) {
  if (!cam) return 0;
  for (const Held& h : Cameras())
    if (h.cameraId == cam->GetInstanceID()) return static_cast<int>(h.holds.size());
  return 0;
}

}  // namespace Game::SkillCameraHold
