#include "engine/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/Container.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/SerialWorkerPool.h"
#include "engine/TweenManager.h"

namespace engine {

// The frame walks only the live, started components, in the order they woke (as the
// update lists hold them); the walk lists are kept up to date as components start,
// switch on or off and go, so a retired stage's or a closed screen's cost nothing.
struct Runnable {
  Component* component;
  uint64_t wakeOrder;
  bool operator<(uint64_t order) const { return wakeOrder < order; }
};

struct Scene::Services {
  explicit Services(Random& effects) : tweens(effects) {}
  TweenManager tweens;
  Physics2D physics;
  SerialWorkerPool serialWorkers;
  WorkerPool* workers = &serialWorkers;  // not owned when set by the app
  std::vector<Runnable> updates, lateUpdates;
  uint64_t walkChanges = 0;  // counts changes of the walk lists
  uint64_t wakes = 0;
};

namespace {

// Sorted by wake order, as the update lists are.
void Place(std::vector<Runnable>& list, Component& c, uint64_t order, bool add) {
  auto at = std::lower_bound(list.begin(), list.end(), order);
  if (add) list.insert(at, {&c, order});
  else if (at != list.end() && at->component == &c) list.erase(at);
}

}  // namespace


Scene::Scene() : _services(std::make_unique<Services>(_cosmeticRandom)) {}

void Scene::SeedRandom(uint64_t seed) {
  _random.InitState(seed);
  _cosmeticRandom.InitState(~seed);
}

TweenManager& Scene::tweens() { return _services->tweens; }

void Scene::SetUnobserved(bool unobserved) {
  _unobserved = unobserved;
  _services->tweens.SetUnobserved(unobserved);
}
Physics2D& Scene::physics() { return _services->physics; }
WorkerPool& Scene::workers() { return *_services->workers; }
void Scene::SetWorkers(WorkerPool& pool) { _services->workers = &pool; }

Scene::~Scene() { DestroyAll(); }

// Tear down like a scene unload: hooks still run, in order.
void Scene::DestroyAll() {
  while (!_roots.empty()) DestroyNow(*_roots.back());
}

GameObject& Scene::CreateGameObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(std::move(name));
  return Adopt(std::move(object), parent, nullptr);
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent, Container* container) {
  CloneMap map;
  auto copy = original.CloneTree(map);
  std::vector<Component*> copies;
  std::function<void(GameObject&)> collect = [&](GameObject& g) {
    for (auto& c : g._components) copies.push_back(c.get());
    for (auto& child : g._children) collect(*child);
  };
  collect(*copy);
  for (auto* c : copies) c->RemapRefs(map);
  return Adopt(std::move(copy), parent, container);
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> tree, GameObject* parent, Container* container) {
  GameObject& ref = *tree;
  ref.SetSceneRecursive(this);
  if (parent) parent->AdoptChild(std::move(tree));
  else _roots.push_back(std::move(tree));
  if (container) {
    std::function<void(GameObject&)> inject = [&](GameObject& g) {
      for (auto& c : g._components) c->Inject(*container);
      for (auto& child : g._children) inject(*child);
    };
    inject(ref);
  }
  if (ref.activeInHierarchy()) ActivateTree(ref);
  return ref;
}

void Scene::OnAttached(Component& c) {
  if (c._gameObject->activeInHierarchy()) {
    WakeComponent(c);
    if (c._enabled) EnableComponent(c);
  }
}

// Puts the component in or takes it out of the walk lists its hooks name.
void Scene::SyncRunnable(Component& c) { SyncRunnable(c, c._live && c._started); }

void Scene::SyncRunnable(Component& c, bool runnable) {
  if (c._runnable == runnable) return;
  c._runnable = runnable;
  // Taken out of the lists it went into; an Update left as Component's is not visited.
  if (runnable) c._listedHooks = c._hooks & c.DeclaredHooks() & HOOK_ALL;
  if (!c._listedHooks) return;
  ++_services->walkChanges;
  if (c._listedHooks & HOOK_UPDATE) Place(_services->updates, c, c._wakeOrder, runnable);
  if (c._listedHooks & HOOK_LATE_UPDATE) Place(_services->lateUpdates, c, c._wakeOrder, runnable);
}

void Scene::WakeComponent(Component& c) {
  if (c._awake) return;
  c._awake = true;
  c._wakeOrder = _services->wakes++;
  c.Awake();
}

void Scene::EnableComponent(Component& c) {
  if (c._live || c._destroyQueued) return;
  WakeComponent(c);
  if (!c._gameObject->activeInHierarchy() || !c._enabled) return;  // Awake may switch it off
  c._live = true;
  SyncRunnable(c);
  c.OnEnable();
  if (!c._started) _pendingStart.push_back(&c);
}

void Scene::DisableComponent(Component& c) {
  if (!c._live) return;
  c._live = false;
  SyncRunnable(c);
  StopRoutinesOf(c);
  c.OnDisable();
}

void Scene::ActivateTree(GameObject& root) {
  if (!root._activeSelf) return;
  // Index loops: hooks may add components or children while we walk.
  for (size_t i = 0; i < root._components.size(); ++i) {
    Component& c = *root._components[i];
    if (!root.activeInHierarchy()) return;
    WakeComponent(c);
    if (c._enabled) EnableComponent(c);
  }
  for (size_t i = 0; i < root._children.size(); ++i) ActivateTree(*root._children[i]);
}

void Scene::DeactivateTree(GameObject& root) {
  for (size_t i = 0; i < root._components.size(); ++i) DisableComponent(*root._components[i]);
  for (size_t i = 0; i < root._children.size(); ++i) DeactivateTree(*root._children[i]);
}

void Scene::Destroy(GameObject& object) {
  if (object._destroyQueued) return;
  object._destroyQueued = true;
  _destroyObjects.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
  if (component._destroyQueued) return;
  component._destroyQueued = true;
  _destroyComponents.emplace_back(&component);
}

void Scene::Step(float realDeltaSeconds) {
  _time.Advance(realDeltaSeconds);
  _input.BeginFrame();
  if (_inputHook) _inputHook(*this);
  RunStarts();
  RunUpdates(false);
  _routines.Step();
  RunUpdates(true);
  _services->tweens.Update(_time.deltaTime, _time.unscaledDeltaTime);
  for (auto& system : _lateSystems) system(*this);
  RunDestroys();
}

void Scene::StepHeld(float realDeltaSeconds) {
  _time.AdvanceHeld(realDeltaSeconds);
  _input.BeginFrame();
  if (_inputHook) _inputHook(*this);
  RunStarts(true);
  RunUpdates(false, true);
  RunUpdates(true, true);
  _services->tweens.UpdateUnscaledOnly(_time.unscaledDeltaTime);
  RunDestroys();
}

void Scene::RunStarts(bool held) {
  if (held) return RunHeldStarts();
  // Components woken by a Start get theirs in the same pass.
  for (size_t i = 0; i < _pendingStart.size(); ++i) {
    Component* c = _pendingStart[i];
    if (!c || c->_started || !c->_live) continue;
    c->_started = true;
    SyncRunnable(*c);
    c->Start();
  }
  _pendingStart.clear();
}

// Only the components marked for held frames start; the others wait for a full one.
void Scene::RunHeldStarts() {
  std::vector<Component*> waiting;
  for (size_t i = 0; i < _pendingStart.size(); ++i) {
    Component* c = _pendingStart[i];
    if (!c || c->_started || !c->_live) continue;
    if (!(c->_hooks & HOOK_WHILE_HELD)) {
      waiting.push_back(c);
      continue;
    }
    c->_started = true;
    SyncRunnable(*c);
    c->Start();
  }
  _pendingStart = std::move(waiting);
}

void Scene::RunUpdates(bool late, bool held) {
  const std::vector<Runnable>& runnable = late ? _services->lateUpdates : _services->updates;
  const uint64_t wokenBefore = _services->wakes;  // woken from here on: first Update next frame
  uint64_t changes = _services->walkChanges;
  for (size_t k = 0; k < runnable.size(); ++k) {
    const Runnable entry = runnable[k];
    if (entry.wakeOrder >= wokenBefore) break;
    if (held && !(entry.component->_hooks & HOOK_WHILE_HELD)) continue;
    if (late) entry.component->LateUpdate();
    else entry.component->Update();
    // Something switched on or off: carry on after this one in the list as it is now,
    // so a component switched on further down runs in this same walk.
    if (_services->walkChanges != changes) {
      changes = _services->walkChanges;
      k = static_cast<size_t>(std::lower_bound(runnable.begin(), runnable.end(), entry.wakeOrder + 1) -
                              runnable.begin()) - 1;
    }
  }
}

RoutineHandle Scene::StartRoutine(Component& owner, Routine routine) {
  if (!owner._live) {
    Log::Warning(owner.TypeName(), "Coroutine couldn't be started because the game object is inactive");
    return {};
  }
  return _routines.Start(owner, std::move(routine));
}

void Scene::StopRoutine(RoutineHandle handle) { _routines.Stop(handle); }
void Scene::StopRoutinesOf(const Component& owner) { _routines.StopAllOf(owner); }
size_t Scene::RunningRoutineCount() const { return _routines.RunningCount(); }

void Scene::RunDestroys() {
  // Destroy hooks may queue more destroys; they run in this same pass.
  for (size_t i = 0; i < _destroyComponents.size(); ++i)
    if (auto c = _destroyComponents[i]) DestroyComponentNow(*c);
  _destroyComponents.clear();
  for (size_t i = 0; i < _destroyObjects.size(); ++i)
    if (auto g = _destroyObjects[i]) DestroyNow(*g);
  _destroyObjects.clear();
}

void Scene::Forget(const std::vector<Component*>& gone) {
  std::unordered_set<Component*> set(gone.begin(), gone.end());
  for (Component* c : gone) SyncRunnable(*c, false);  // gone: out of the walk for good
  for (auto& p : _pendingStart)
    if (set.count(p)) p = nullptr;
  _routines.Forget(set);
}

void Scene::DestroyComponentNow(Component& c) {
  DisableComponent(c);
  if (c._awake) c.OnDestroy();
  Forget({&c});
  auto& list = c._gameObject->_components;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void Scene::DestroyNow(GameObject& object) {
  DeactivateTree(object);
  std::vector<Component*> gone;
  std::function<void(GameObject&)> visit = [&](GameObject& g) {
    g._destroyQueued = true;
    for (auto& c : g._components) {
      c->_destroyQueued = true;
      if (c->_awake) c->OnDestroy();
      gone.push_back(c.get());
    }
    for (size_t i = 0; i < g._children.size(); ++i) visit(*g._children[i]);
  };
  visit(object);
  Forget(gone);
  if (GameObject* parent = object._parent) {
    parent->ReleaseChild(object);  // dropping the returned owner frees the tree
  } else {
    ReleaseRoot(object);
  }
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject& root) {
  auto it = std::find_if(_roots.begin(), _roots.end(), [&](auto& p) { return p.get() == &root; });
  if (it == _roots.end()) return nullptr;
  auto owned = std::move(*it);
  _roots.erase(it);
  return owned;
}

void Scene::UnloadAllButKept() {
  std::vector<GameObject*> doomed;
  for (auto& r : _roots)
    if (!r->_keepAcrossLoads) doomed.push_back(r.get());
  for (auto* g : doomed) DestroyNow(*g);
}

void Scene::SetApplicationPaused(bool paused) {
  std::vector<Ref<Component>> awake;
  std::function<void(GameObject&)> collect = [&](GameObject& g) {
    for (auto& c : g._components)
      if (c->_awake) awake.emplace_back(c.get());
    for (auto& child : g._children) collect(*child);
  };
  for (auto& r : _roots) collect(*r);
  for (auto& c : awake)
    if (c) c->OnApplicationPause(paused);
}

GameObject* Scene::Find(const std::string& name) const {
  for (auto& r : _roots)
    if (r->name() == name && r->activeInHierarchy()) return r.get();
  return nullptr;
}

}  // namespace engine
