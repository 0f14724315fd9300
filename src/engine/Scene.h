#pragma once
// The world of one running game: objects, clock, routines and the frame.
//
// One frame (Step), in this order:
//   1. the clock advances by one fixed step (the window pays out banked real time
//      a step at a time, frontend/sdl/StepAccumulator.h)
//   2. input: the finger list and keys filled by the frontend (or a test) become current
//   3. Start of components that became active since the last frame
//   4. Update of every active component
//   5. frame routines resume whose wait is over
//   6. LateUpdate
//   7. tweens advance
//   8. deferred destroys run
//
// A held frame (StepHeld: the match paused) moves only the real clocks, reads input,
// starts and updates only the components marked HOOK_WHILE_HELD, advances only the
// tweens on unscaled time and runs the destroys: no routine, no late system and no
// other component sees it, so nothing of the game changes while it is held.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneLocals.h"
#include "engine/Time.h"

namespace engine {

class Container;
class TweenManager;
class Physics2D;
class WorkerPool;

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
  // Copies `original` (a template or a live object) under `parent`; the copy's
  // components are injected from `container` before any of them wakes.
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr,
                          Container* container = nullptr);
  // Takes a tree built outside the scene (a template being placed).
  GameObject& Adopt(std::unique_ptr<GameObject> tree, GameObject* parent = nullptr,
                    Container* container = nullptr);

  // Deferred to the end of the frame; the object stays usable until then.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Destroys every root not kept across loads, at once (between frames only).
  void UnloadAllButKept();
  // Every object torn down now, hooks in order, as the destructor does: for an owner
  // whose services the components use and that go before the scene would.
  void DestroyAll();

  void Step(float realDeltaSeconds);
  void StepHeld(float realDeltaSeconds);
  void SetApplicationPaused(bool paused);

  // Engine services of this scene.
  TweenManager& tweens();
  Physics2D& physics();
  WorkerPool& workers();                 // serial unless a pool was given
  void SetWorkers(WorkerPool& pool);     // the pool must outlive the scene
  Input& input() { return _input; }
  // Every draw that changes play comes from random(); effects draw from
  // cosmeticRandom(), so how often they draw never changes a match.
  Random& random() { return _random; }
  Random& cosmeticRandom() { return _cosmeticRandom; }
  // Seeds both streams: the simulation's with `seed`, the cosmetic one from it.
  void SeedRandom(uint64_t seed);
  // State the game's names call static or single-instance, one per scene.
  template <typename T>
  T& Local() { return _locals.Get<T>(); }

  const Time& time() const { return _time; }
  Time& mutableTime() { return _time; }
  bool isPlaying() const { return true; }
  // Nothing draws this scene (a headless match): what only shows may wait until it is
  // asked for (unseen tweens keep time only, rotators count their turns).
  void SetUnobserved(bool unobserved);
  bool unobserved() const { return _unobserved; }

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }
  GameObject* Find(const std::string& name) const;
  template <typename T>
  Ref<T> FindObjectOfType(bool includeInactive = false) const {
    for (auto& r : _roots)
      if (auto c = r->GetComponentInChildren<T>(includeInactive)) return c;
    return {};
  }
  template <typename T>
  std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<Ref<T>> all;
    for (auto& r : _roots)
      for (auto& c : r->GetComponentsInChildren<T>(includeInactive)) all.push_back(c);
    return all;
  }

  // Systems ticked at fixed points of the frame (tweens, input), owned elsewhere.
  using FrameHook = std::function<void(Scene&)>;
  void SetInputHook(FrameHook hook) { _inputHook = std::move(hook); }
  void AddLateSystem(FrameHook hook) { _lateSystems.push_back(std::move(hook)); }

  // Systems that keep objects' placement in arrays of their own (the fighters) write
  // the transforms only when asked: whatever reads transforms from outside the frame
  // (a renderer) brings them up to date first.
  Event<>& TransformsWanted() { return _transformsWanted; }
  void BringTransformsUpToDate() { _transformsWanted.Invoke(); }

  // Used by GameObject and Component.
  void OnAttached(Component& c);
  std::unique_ptr<GameObject> ReleaseRoot(GameObject& root);
  void ActivateTree(GameObject& root);
  void DeactivateTree(GameObject& root);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutinesOf(const Component& owner);
  size_t RunningRoutineCount() const;

 private:
  void RunStarts(bool held = false);
  void RunHeldStarts();
  void RunUpdates(bool late, bool held = false);
  void SyncRunnable(Component& c);
  void SyncRunnable(Component& c, bool runnable);
  void RunDestroys();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& c);
  void Forget(const std::vector<Component*>& gone);
  void WakeComponent(Component& c);

  Time _time;
  Input _input;
  Random _random;
  Random _cosmeticRandom{~Random::DEFAULT_SEED};
  SceneLocals _locals;  // before the roots: outlives every object that uses it
  Event<> _transformsWanted;
  bool _unobserved = false;
  // Engine services (tweens, physics, workers) are wired in SceneServices.cpp.
  struct Services;
  std::unique_ptr<Services> _services;
  std::vector<std::unique_ptr<GameObject>> _roots;
  std::vector<Component*> _pendingStart;
  std::vector<Ref<GameObject>> _destroyObjects;
  std::vector<Ref<Component>> _destroyComponents;
  RoutineScheduler _routines{_time};
  FrameHook _inputHook;
  std::vector<FrameHook> _lateSystems;
};

}  // namespace engine
