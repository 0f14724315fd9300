/*
 * Maintains a tree in which each object owns its components and children, while parent and scene
 * are plain back pointers. The transforms mirror the tree with their own links, so AdoptChild and
 * ReleaseChild must change both sides together. An object in a scene passes new children to the
 * scene; one without a scene links them directly. SetActive and SetParent compare activity in the
 * hierarchy before and after the change and tell the scene only when it differs.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

// Every component is marked before the member destructors free the first one, so a component being
// torn down finds its siblings already marked.
GameObject::~GameObject() {
  MarkDestroyed();
  for (auto& c : _components) c->MarkDestroyed();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->_parent)
    if (!g->_activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool value) {
  if (_activeSelf == value) return;
  // Has to be read before the flag flips. Under an inactive parent both readings are false, so the
  // flag changes and the scene is not told.
  bool wasActive = activeInHierarchy();
  _activeSelf = value;
  if (!_scene) return;
  bool nowActive = activeInHierarchy();
  if (wasActive && !nowActive) _scene->DeactivateTree(*this);
  else if (!wasActive && nowActive) _scene->ActivateTree(*this);
}

GameObject& GameObject::CreateChild(std::string name) {
  auto child = std::make_unique<GameObject>(std::move(name));
  // Taken before ownership moves on; the object itself stays at the same address.
  GameObject& ref = *child;
  if (_scene) _scene->Adopt(std::move(child), this);
  else AdoptChild(std::move(child));
  return ref;
}

GameObject& GameObject::AttachChild(std::unique_ptr<GameObject> child) {
  GameObject& ref = *child;
  if (_scene) _scene->Adopt(std::move(child), this);
  else AdoptChild(std::move(child));
  return ref;
}

GameObject* GameObject::parent() const { return _parent; }

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  // The world pose depends on the parent, so it is captured before unlinking. Scale is not
  // captured: the local scale stays and the world scale may change.
  Vec3 worldPos = _transform.position();
  Quat worldRot = _transform.rotation();
  bool wasActive = activeInHierarchy();
  std::unique_ptr<GameObject> self;
  if (_parent) {
    self = _parent->ReleaseChild(*this);
  } else if (_scene) {
    self = _scene->ReleaseRoot(*this);
    // Without ownership from the scene there is nothing to move, and no link has been touched here
    // yet.
    if (!self) return;
  } else {
    return;  // a template root can only be re-parented by its owner
  }
  if (parent) {
    parent->AdoptChild(std::move(self));
  } else {
    _scene->Adopt(std::move(self));  // back to a root; Adopt only wakes what is asleep
  }
  if (worldPositionStays) {
    _transform.SetPosition(worldPos);
    _transform.SetRotation(worldRot);
  }
  if (_scene) {
    // Moving an active object under an inactive parent goes from true to false here and puts its
    // whole subtree to sleep.
    bool nowActive = activeInHierarchy();
    if (wasActive && !nowActive) _scene->DeactivateTree(*this);
    else if (!wasActive && nowActive) _scene->ActivateTree(*this);
  }
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
  child->_parent = this;
  child->_transform._parent = &_transform;
  // A new parent alters the world pose even though the local values stay the same, so this counts
  // as a change.
  ++child->_transform._changes;
  _transform._children.push_back(&child->_transform);
  _children.push_back(std::move(child));
}

// Returns null when the object is not a direct child. Ownership is moved out before the erase,
// which would otherwise destroy the child. The child's scene pointer is left as it was.
std::unique_ptr<GameObject> GameObject::ReleaseChild(GameObject& child) {
  auto it = std::find_if(_children.begin(), _children.end(), [&](auto& p) { return p.get() == &child; });
  if (it == _children.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  _children.erase(it);
  std::erase(_transform._children, &child._transform);
  child._parent = nullptr;
  child._transform._parent = nullptr;
  ++child._transform._changes;
  return owned;
}

void GameObject::SetSceneRecursive(Scene* scene) {
  _scene = scene;
  for (auto& child : _children) child->SetSceneRecursive(scene);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  ref._gameObject = this;
  _components.push_back(std::move(component));
  // Comes last so that the scene sees the component already listed and pointing to its owner.
  if (_scene) _scene->OnAttached(ref);
  return ref;
}

// Builds a detached copy with no parent or scene, depth first. The map pairs each original object
// and component with its copy, which is what RemapRefs needs to redirect references within the
// tree.
std::unique_ptr<GameObject> GameObject::CloneTree(CloneMap& map) const {
  auto copy = std::make_unique<GameObject>(_name);
  map.Add(this, copy.get());
  copy->layer = layer;
  copy->_activeSelf = _activeSelf;
  copy->_transform._localPosition = _transform._localPosition;
  copy->_transform._localRotation = _transform._localRotation;
  copy->_transform._localScale = _transform._localScale;
  for (auto& c : _components) {
    // Components and children already queued for destruction are left out, so the copy does not
    // revive them.
    if (c->_destroyQueued) continue;
    auto clone = c->Clone();
    map.Add(c.get(), clone.get());
    clone->_gameObject = copy.get();
    copy->_components.push_back(std::move(clone));
  }
  for (auto& child : _children) {
    if (child->_destroyQueued) continue;
    copy->AdoptChild(child->CloneTree(map));
  }
  return copy;
}

}  // namespace engine
