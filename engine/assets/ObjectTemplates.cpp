#include "engine/assets/ObjectTemplates.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonNumbers.h"

namespace Engine {

namespace {

struct Node {
  const nlohmann::json* data;
  GameObject* go;
};

// `depth` counts the levels above `data` within this tree; the bound keeps malformed
// data from exhausting the stack here and in every walk of the built hierarchy.
void CreateTree(const nlohmann::json& data, Transform* parent, Scene* scene, std::vector<Node>& out,
                int depth) {
  if (!data.is_object()) throw std::runtime_error("an object entry is not a JSON object");
  std::string name = data.value("name", std::string("GameObject"));
  if (depth >= kMaxObjectTreeDepth)
    throw std::runtime_error("object '" + name + "' is nested deeper than " +
                             std::to_string(kMaxObjectTreeDepth) + " levels");
  GameObject* go = GameObject::Create(std::move(name), scene);
  out.push_back({&data, go});
  // The root is held inactive until the whole tree is built: no component may wake
  // before its fields are set, nor at all when the build fails.
  if (depth == 0) go->SetActive(false);
  if (parent) go->transform()->SetParent(parent, false);
  if (auto it = data.find("children"); it != data.end()) {
    if (!it->is_array()) throw std::runtime_error("\"children\" of '" + go->Name() + "' is not an array");
    for (const auto& child : *it) CreateTree(child, go->transform(), scene, out, depth + 1);
  }
}

Object* ResolveReference(const nlohmann::json& ref, GameObject* root, const AssetResolver& assets) {
  std::string path;
  std::string component;
  if (ref.is_string()) {
    path = ref.get<std::string>();
  } else if (ref.is_object()) {
    if (auto a = ref.find("asset"); a != ref.end() && a->is_string())
      return assets ? assets(a->get<std::string>()) : nullptr;
    path = ref.value("path", std::string());
    component = ref.value("component", std::string());
  } else {
    return nullptr;
  }
  Transform* t = (path.empty() || path == ".") ? root->transform() : root->transform()->Find(path);
  if (!t) return nullptr;
  if (component.empty()) return t->gameObject();
  if (component == "Transform") return t;
  return t->gameObject()->GetComponent(component);
}

void ApplyFields(Component& c, const ComponentType* type, const nlohmann::json& fields,
                 const FieldContext& ctx, const std::string& where) {
  if (!fields.is_object()) throw std::runtime_error("\"fields\" of " + where + " is not an object");
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const FieldInfo* f = type ? type->FindField(it.key()) : nullptr;
    if (!f) {
      // The engine skips data for fields a build no longer has; say so once per field.
      Debug::LogWarning("Template field '" + it.key() + "' is unknown on " + where);
      continue;
    }
    // Any value a codec cannot take (a number out of range, a string where a number
    // belongs) is refused naming the field, so the content's author can find it.
    try {
      f->set(c, it.value(), ctx);
    } catch (const std::exception& e) {
      throw std::runtime_error("Template field '" + it.key() + "' of " + where + ": " + e.what());
    }
  }
}

void ApplyTransform(GameObject* go, const nlohmann::json& t, const FieldContext& ctx) {
  if (!t.is_object()) throw std::runtime_error("\"transform\" of '" + go->Name() + "' is not an object");
  if (auto type = t.find("type");
      type != t.end() && type->is_string() && type->get<std::string>() != "Transform") {
    if (!go->AddComponent(type->get<std::string>()))
      throw std::runtime_error("unknown transform type '" + type->get<std::string>() + "' on '" + go->Name() +
                               "'");
  }
  Transform* tr = go->transform();
  auto number = [go](const nlohmann::json& a, int i, const char* key) {
    if (!a[i].is_number())
      throw std::runtime_error("\"" + std::string(key) + "\" of the transform of '" + go->Name() +
                               "' holds a non-number: " + a[i].dump());
    return a[i].get<float>();
  };
  auto vec3 = [&number](const nlohmann::json& a, Vector3 v, const char* key) {
    for (int i = 0; i < 3 && i < static_cast<int>(a.size()); ++i) v[i] = number(a, i, key);
    return v;
  };
  if (auto p = t.find("position"); p != t.end() && p->is_array())
    tr->SetLocalPosition(vec3(*p, tr->LocalPosition(), "position"));
  if (auto s = t.find("scale"); s != t.end() && s->is_array())
    tr->SetLocalScale(vec3(*s, tr->LocalScale(), "scale"));
  if (auto r = t.find("rotation"); r != t.end() && r->is_array() && r->size() == 4)
    tr->SetLocalRotation(Quaternion(number(*r, 3, "rotation"), number(*r, 0, "rotation"),
                                    number(*r, 1, "rotation"), number(*r, 2, "rotation")));
  if (auto e = t.find("euler"); e != t.end() && e->is_array())
    tr->SetLocalEulerAngles(vec3(*e, Vector3(0), "euler"));
  if (auto f = t.find("fields"); f != t.end()) {
    const ComponentType* type = ComponentRegistry::Find(std::type_index(typeid(*tr)));
    ApplyFields(*tr, type, *f, ctx, "the transform of '" + go->Name() + "'");
  }
}

}  // namespace

int ObjectTreeDepth(const nlohmann::json& data, int limit) {
  std::vector<std::pair<const nlohmann::json*, int>> open{{&data, 1}};
  int deepest = 0;
  while (!open.empty()) {
    const auto [node, depth] = open.back();
    open.pop_back();
    deepest = std::max(deepest, depth);
    if (deepest > limit) break;
    if (!node->is_object()) continue;
    if (auto it = node->find("children"); it != node->end() && it->is_array())
      for (const auto& child : *it) open.emplace_back(&child, depth + 1);
  }
  return deepest;
}

namespace {

// Builds one tree with its root held inactive, so nothing of it wakes: every object,
// its transform, its components and then their fields (a reference may point further
// down the tree). Adds its root to `made` and returns whether the root is to be active;
// throws on malformed data.
bool BuildHeld(const nlohmann::json& data, Transform* parent, Scene* scene, const AssetResolver& assets,
               std::vector<GameObject*>& made) {
  std::vector<Node> nodes;
  try {
    CreateTree(data, parent, scene, nodes, 0);
  } catch (...) {
    if (!nodes.empty()) made.push_back(nodes.front().go);
    throw;
  }
  GameObject* root = nodes.front().go;
  made.push_back(root);
  FieldContext ctx;
  ctx.resolve = [root, &assets](const nlohmann::json& ref) { return ResolveReference(ref, root, assets); };
  struct Pending {
    Component* c;
    const ComponentType* type;
    const nlohmann::json* fields;
    std::string where;
  };
  std::vector<Pending> pending;
  for (const Node& n : nodes) {
    const nlohmann::json& d = *n.data;
    n.go->SetLayer(JsonIntField(d, "layer", 0, "\"layer\" of '" + n.go->Name() + "'"));
    n.go->SetTag(d.value("tag", std::string("Untagged")));
    if (auto it = d.find("components"); it != d.end()) {
      if (!it->is_array())
        throw std::runtime_error("\"components\" of '" + n.go->Name() + "' is not an array");
      for (const auto& cd : *it) {
        const std::string typeName = cd.at("type").get<std::string>();
        Component* c = n.go->AddComponent(typeName);
        if (!c)
          throw std::runtime_error("unknown component type '" + typeName + "' on '" + n.go->Name() + "'");
        if (cd.contains("enabled")) c->SetEnabled(cd.at("enabled").get<bool>());
        if (auto f = cd.find("fields"); f != cd.end())
          pending.push_back(
              {c, ComponentRegistry::Find(typeName), &*f, typeName + " of '" + n.go->Name() + "'"});
      }
    }
  }
  for (const Node& n : nodes)
    if (auto t = n.data->find("transform"); t != n.data->end()) ApplyTransform(n.go, *t, ctx);
  for (const Pending& p : pending) ApplyFields(*p.c, p.type, *p.fields, ctx, p.where);
  // Under the held root the flags wake nothing, and path lookups ignore them.
  for (std::size_t i = 1; i < nodes.size(); ++i)
    if (!nodes[i].data->value("active", true)) nodes[i].go->SetActive(false);
  return data.value("active", true);
}

bool BuildTrees(const std::vector<const nlohmann::json*>& trees, Transform* parent, Scene* scene,
                const AssetResolver& assets, std::vector<GameObject*>& roots, std::string& error) {
  std::vector<GameObject*> made;
  std::vector<GameObject*> wake;
  try {
    for (const nlohmann::json* data : trees)
      if (BuildHeld(*data, parent, scene, assets, made)) wake.push_back(made.back());
  } catch (const std::exception& e) {
    error = e.what();
    for (GameObject* go : made) Object::DestroyImmediate(go);
    return false;
  }
  roots.insert(roots.end(), made.begin(), made.end());
  GameObject::ActivateTogether(wake);
  return true;
}

}  // namespace

bool BuildObjectTrees(const nlohmann::json& trees, Transform* parent, Scene* scene,
                      const AssetResolver& assets, std::vector<GameObject*>& roots, std::string& error) {
  if (!trees.is_array()) {
    error = "the object list is not an array";
    return false;
  }
  std::vector<const nlohmann::json*> list;
  for (const auto& data : trees) list.push_back(&data);
  return BuildTrees(list, parent, scene, assets, roots, error);
}

GameObject* BuildObjectTree(const nlohmann::json& data, Transform* parent, Scene* scene,
                            const AssetResolver& assets, std::string& error) {
  std::vector<GameObject*> roots;
  if (!BuildTrees({&data}, parent, scene, assets, roots, error)) return nullptr;
  return roots.front();
}

}  // namespace Engine
