#pragma once
// Builds scene-object trees from their JSON form, used for the object templates and
// the scenes stored in bundles:
//
//   {"name": "Panel", "active": true, "layer": 5, "tag": "UI",
//    "transform": {"type": "RectTransform", "position": [0,0,0], "rotation": [0,0,0,1],
//                  "scale": [1,1,1], "fields": {...}},
//    "components": [{"type": "Button", "enabled": true, "fields": {"label": "OK",
//                    "target": "Child/Icon", "icon": {"asset": "icon"}}}],
//    "children": [ ... ]}
//
// Component fields go through the component registry's field setters. An object
// reference is a path inside the tree ("" the root), {"path": p, "component": type}
// for a component on that object, or {"asset": short name} for another asset of the
// same bundle. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

class GameObject;
class Object;
class Scene;
class Transform;

using AssetResolver = std::function<Object*(const std::string& shortName)>;

// Levels of "children" a tree may have, counting its root as the first; deeper data is
// refused (the bundle builder refuses it too).
inline constexpr int kMaxObjectTreeDepth = 1000;

// The number of levels of `data` ("children" within "children"), counting `data`
// itself as one; stops counting at `limit` + 1. Walks without recursion.
int ObjectTreeDepth(const nlohmann::json& data, int limit = kMaxObjectTreeDepth);

// Builds the tree under `parent` (at the root of `scene` when parent is null). The whole
// tree is made first, held inactive: objects, transforms, components, then their fields
// (so references can point anywhere in the tree) and active flags. Only then does it
// wake, as a scene read by the engine does: Awake, OnEnable and later Start see the
// poses and fields, in tree order; "active": false objects and those under an inactive
// parent do not wake. Returns null with `error` set on malformed data; nothing is left
// behind and no component of it ran a hook.
GameObject* BuildObjectTree(const nlohmann::json& data, Transform* parent, Scene* scene,
                            const AssetResolver& assets, std::string& error);

// The same for a list of trees (a scene's objects): every tree is built before any of
// them wakes, so the hooks of one see the others (a camera found by its tag). Appends
// the roots to `roots`; on failure none is made.
bool BuildObjectTrees(const nlohmann::json& trees, Transform* parent, Scene* scene,
                      const AssetResolver& assets, std::vector<GameObject*>& roots, std::string& error);

}  // namespace Engine
