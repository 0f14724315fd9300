#pragma once
// Behaviour attached to a GameObject. The scene calls the hooks:
//   Awake      when the object is first active (after Inject for instantiated trees)
//   OnEnable   each time the component becomes active and enabled
//   Start      before its first Update
//   Update / LateUpdate   every frame while active and enabled
//   OnDisable  each time it stops being active and enabled (its routines stop too)
//   OnDestroy  when the scene destroys it at the end of a frame
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class Container;
class GameObject;
class Scene;
class Transform;
struct Time;
class CloneMap;

// The frame hooks a component takes part in; components with thousands of
// instances (fighters) leave out Update so the scene doesn't visit them.
// HOOK_WHILE_HELD: also started and updated in held frames (Scene::StepHeld), as the
// few components must be that answer the player while the game stands still.
enum ComponentHooks : unsigned {
  HOOK_UPDATE = 1,
  HOOK_LATE_UPDATE = 2,
  HOOK_ALL = HOOK_UPDATE | HOOK_LATE_UPDATE,
  HOOK_WHILE_HELD = 4,
};

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Component : public Object {
 public:
  Component() = default;
  // A copy is a fresh component with the same settings, not attached anywhere.
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  virtual void Inject(Container&) {}
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool) {}

  // A copy of this component for Instantiate; ComponentT provides it.
  virtual std::unique_ptr<Component> Clone() const = 0;
  // After a tree is cloned, point references into the original tree at the copy.
  virtual void RemapRefs(const CloneMap&) {}

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  Scene* scene() const;
  const Time& time() const;  // the scene's clock; only valid while in a scene

  bool enabled() const { return _enabled; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const { return _live; }

  template <typename T>
  Ref<T> GetComponent() const;

  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  std::string TypeName() const;
  unsigned Hooks() const { return _hooks; }
  // The frame hooks whose function the component's class (or a base below Component)
  // declares: the scene visits a component only for those.
  virtual unsigned DeclaredHooks() const { return HOOK_ALL; }

 protected:
  void SetHooks(unsigned hooks) { _hooks = hooks; }

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awake = false;
  bool _started = false;
  bool _live = false;  // OnEnable ran and OnDisable has not
  bool _destroyQueued = false;
  bool _runnable = false;     // in the scene's update walk: live and started
  unsigned _listedHooks = 0;  // the walk lists it was put in
  uint64_t _wakeOrder = 0;    // the scene's count of wakes when it woke (the walk's order)
  unsigned _hooks = HOOK_ALL;
};

// CRTP helper that supplies Clone through the copy constructor.
template <typename Derived, typename Base = Component>
class ComponentT : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  // A member found only in Component has Component's pointer-to-member type.
  unsigned DeclaredHooks() const override {
    unsigned hooks = HOOK_ALL;
    if constexpr (std::is_same_v<decltype(&Derived::Update), void (Component::*)()>) hooks &= ~HOOK_UPDATE;
    if constexpr (std::is_same_v<decltype(&Derived::LateUpdate), void (Component::*)()>) hooks &= ~HOOK_LATE_UPDATE;
    return hooks;
  }
};

}  // namespace engine
