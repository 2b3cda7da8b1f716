#include "engine/assets/ObjectTemplates.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonNumbers.h"

namespace Engine {

namespace {

bool IsRootPath(const std::string& path) { return path.empty() || path == "."; }

std::string UnresolvedPathText(const std::string& path, const std::string& rootName) {
  return "refers to '" + path + "', which is neither in the tree of '" + rootName +
         "' nor a root of its scene";
}

std::string MissingComponentText(const std::string& path, const std::string& component) {
  return "refers to the " + component + " of '" + (IsRootPath(path) ? std::string(".") : path) +
         "', which has none";
}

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

// What a reference names, read from its form: a path (and a component on the object
// there), or an asset. False for a form that is not a reference.
struct ReferenceForm {
  std::string path;
  std::string component;
  std::string asset;
  bool isAsset = false;
};

bool ReadReferenceForm(const nlohmann::json& ref, ReferenceForm& out) {
  if (ref.is_string()) {
    out.path = ref.get<std::string>();
    return true;
  }
  if (!ref.is_object()) return false;
  if (auto a = ref.find("asset"); a != ref.end() && a->is_string()) {
    out.asset = a->get<std::string>();
    out.isAsset = true;
    return true;
  }
  if (auto p = ref.find("path"); p != ref.end() && p->is_string()) out.path = p->get<std::string>();
  if (auto c = ref.find("component"); c != ref.end() && c->is_string()) out.component = c->get<std::string>();
  return true;
}

// The object a path names: inside `root`'s tree, or else, for a scene, under another of
// its roots named by the path's first step ("Camera/Rig" is the object Rig under the
// root Camera).
Transform* FindPath(const std::string& path, GameObject* root, const std::vector<GameObject*>& sceneRoots) {
  if (IsRootPath(path)) return root->transform();
  if (Transform* t = root->transform()->Find(path)) return t;
  const auto slash = path.find('/');
  const std::string first = path.substr(0, slash);
  for (GameObject* other : sceneRoots)
    if (other != root && other->Name() == first)
      return slash == std::string::npos ? other->transform()
                                        : other->transform()->Find(path.substr(slash + 1));
  return nullptr;
}

// A path that names nothing is the author's mistake (a renamed or moved object): it is
// refused, as the bundle builder refuses it, rather than left as an empty reference.
Object* ResolveReference(const nlohmann::json& ref, GameObject* root,
                         const std::vector<GameObject*>& sceneRoots, const AssetResolver& assets) {
  ReferenceForm form;
  if (!ReadReferenceForm(ref, form)) return nullptr;
  if (form.isAsset) return assets ? assets(form.asset) : nullptr;
  Transform* t = FindPath(form.path, root, sceneRoots);
  if (!t) throw std::runtime_error(UnresolvedPathText(form.path, root->Name()));
  if (form.component.empty()) return t->gameObject();
  if (form.component == "Transform") return t;
  Component* c = t->gameObject()->GetComponent(form.component);
  if (!c) throw std::runtime_error(MissingComponentText(form.path, form.component));
  return c;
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

// One tree being built: its objects in tree order, and the fields still to set.
struct HeldTree {
  const nlohmann::json* data;
  std::vector<Node> nodes;
  struct Pending {
    Component* c;
    const ComponentType* type;
    const nlohmann::json* fields;
    std::string where;
  };
  std::vector<Pending> pending;
};

// Makes one tree with its root held inactive, so nothing of it wakes: every object and
// its components. Adds its root to `made`; throws on malformed data.
void CreateHeld(HeldTree& tree, Transform* parent, Scene* scene, std::vector<GameObject*>& made) {
  try {
    CreateTree(*tree.data, parent, scene, tree.nodes, 0);
  } catch (...) {
    if (!tree.nodes.empty()) made.push_back(tree.nodes.front().go);
    throw;
  }
  made.push_back(tree.nodes.front().go);
  for (const Node& n : tree.nodes) {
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
          tree.pending.push_back(
              {c, ComponentRegistry::Find(typeName), &*f, typeName + " of '" + n.go->Name() + "'"});
      }
    }
  }
}

// Sets the transforms, then the fields (a reference may point further down the tree, or
// into another tree of the same build), then the active flags, still held. Returns
// whether the root is to be active.
bool FinishHeld(const HeldTree& tree, const std::vector<GameObject*>& roots, const AssetResolver& assets) {
  GameObject* root = tree.nodes.front().go;
  FieldContext ctx;
  ctx.resolve = [root, &roots, &assets](const nlohmann::json& ref) {
    return ResolveReference(ref, root, roots, assets);
  };
  for (const Node& n : tree.nodes)
    if (auto t = n.data->find("transform"); t != n.data->end()) ApplyTransform(n.go, *t, ctx);
  for (const auto& p : tree.pending) ApplyFields(*p.c, p.type, *p.fields, ctx, p.where);
  // Under the held root the flags wake nothing, and path lookups ignore them.
  for (std::size_t i = 1; i < tree.nodes.size(); ++i)
    if (!tree.nodes[i].data->value("active", true)) tree.nodes[i].go->SetActive(false);
  return tree.data->value("active", true);
}

bool BuildTrees(const std::vector<const nlohmann::json*>& trees, Transform* parent, Scene* scene,
                const AssetResolver& assets, std::vector<GameObject*>& roots, std::string& error) {
  std::vector<GameObject*> made;
  std::vector<GameObject*> wake;
  try {
    std::vector<HeldTree> held(trees.size());
    for (std::size_t i = 0; i < trees.size(); ++i) {
      held[i].data = trees[i];
      CreateHeld(held[i], parent, scene, made);
    }
    for (const HeldTree& t : held)
      if (FinishHeld(t, made, assets)) wake.push_back(t.nodes.front().go);
  } catch (const std::exception& e) {
    error = e.what();
    for (GameObject* go : made) Object::DestroyImmediate(go);
    return false;
  }
  roots.insert(roots.end(), made.begin(), made.end());
  GameObject::ActivateTogether(wake);
  return true;
}

// The data side of FindPath, for the bundle builder.
const nlohmann::json* FindPathInData(const std::string& path, const nlohmann::json& root) {
  const nlohmann::json* cur = &root;
  std::string_view rest = path;
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    const std::string_view step = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (step.empty()) continue;
    const nlohmann::json* next = nullptr;
    if (auto ch = cur->find("children"); ch != cur->end() && ch->is_array())
      for (const auto& c : *ch)
        if (c.is_object() && c.value("name", std::string("GameObject")) == step) {
          next = &c;
          break;
        }
    if (!next) return nullptr;
    cur = next;
  }
  return cur;
}

}  // namespace

void CheckReferenceInData(const nlohmann::json& ref, const nlohmann::json& root,
                          const std::vector<const nlohmann::json*>& sceneRoots) {
  ReferenceForm form;
  if (!ReadReferenceForm(ref, form) || form.isAsset || IsRootPath(form.path) || !root.is_object()) return;
  if (FindPathInData(form.path, root)) return;
  const auto slash = form.path.find('/');
  const std::string first = form.path.substr(0, slash);
  for (const nlohmann::json* other : sceneRoots)
    if (other != &root && other->is_object() && other->value("name", std::string("GameObject")) == first &&
        (slash == std::string::npos || FindPathInData(form.path.substr(slash + 1), *other)))
      return;
  throw std::runtime_error(UnresolvedPathText(form.path, root.value("name", std::string("GameObject"))));
}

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
