#pragma once
// A named node of the scene: active flag, transform, children and components.
// A GameObject owns its children and components. One outside any scene is a
// template: its components never wake and it only serves as a source for Instantiate.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  Scene* scene() const { return _scene; }
  int layer = 0;

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const;
  void SetActive(bool value);
  // Survives Scene::LoadFresh (the objects of a new scene replace all others).
  void SetKeepAcrossLoads(bool keep) { _keepAcrossLoads = keep; }
  bool keepAcrossLoads() const { return _keepAcrossLoads; }
  bool destroyQueued() const { return _destroyQueued; }

  // Creates a child owned by this object (inactive children stay asleep).
  GameObject& CreateChild(std::string name);
  // Takes a tree built elsewhere as the last child (it wakes if this object is awake).
  GameObject& AttachChild(std::unique_ptr<GameObject> child);
  // Moves this object under `parent` (nullptr: a scene root). Keeps the world position.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  GameObject* parent() const;

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  template <typename T>
  Ref<T> GetComponent() const {
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyQueued) return Ref<T>(t);
    return {};
  }
  template <typename T>
  Ref<T> GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent())
      if (auto r = g->GetComponent<T>()) return r;
    return {};
  }
  template <typename T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const {
    std::vector<Ref<T>> all;
    CollectInChildren(all, includeInactive, true);
    return all.empty() ? Ref<T>() : all.front();
  }
  template <typename T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<Ref<T>> all;
    CollectInChildren(all, includeInactive, false);
    return all;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }

  // Deep copy of this tree, components cloned, not yet in any scene.
  std::unique_ptr<GameObject> CloneTree(CloneMap& map) const;

 private:
  friend class Scene;
  friend class Component;
  Component& Attach(std::unique_ptr<Component> component);
  void AdoptChild(std::unique_ptr<GameObject> child);
  std::unique_ptr<GameObject> ReleaseChild(GameObject& child);
  void SetSceneRecursive(Scene* scene);

  template <typename T>
  void CollectInChildren(std::vector<Ref<T>>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy() && _scene) return;
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyQueued) {
        out.push_back(Ref<T>(t));
        if (firstOnly) return;
      }
    for (auto& child : _children) {
      if (!includeInactive && !child->_activeSelf) continue;
      child->CollectInChildren(out, includeInactive, firstOnly);
      if (firstOnly && !out.empty()) return;
    }
  }

  std::string _name;
  bool _activeSelf = true;
  bool _destroyQueued = false;
  bool _keepAcrossLoads = false;
  Scene* _scene = nullptr;
  GameObject* _parent = nullptr;
  Transform _transform{*this};
  std::vector<std::unique_ptr<Component>> _components;
  std::vector<std::unique_ptr<GameObject>> _children;
};

template <typename T>
Ref<T> Component::GetComponent() const {
  return _gameObject ? _gameObject->GetComponent<T>() : Ref<T>();
}

// Maps objects of an original tree to their copies while cloning.
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { _pairs[original] = copy; }
  // The copy of `ref`'s target when it was part of the cloned tree; else `ref` itself.
  template <typename T>
  Ref<T> Remap(const Ref<T>& ref) const {
    if (!ref) return ref;
    auto it = _pairs.find(ref.Get());
    return it == _pairs.end() ? ref : Ref<T>(dynamic_cast<T*>(it->second));
  }
  template <typename T>
  void RemapInPlace(Ref<T>& ref) const { ref = Remap(ref); }

 private:
  std::unordered_map<const Object*, Object*> _pairs;
};

}  // namespace engine
