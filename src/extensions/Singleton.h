#pragma once
// Base of scene services of which exactly one instance may live in a world.
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace Quarnel::Extensions {

template <typename T>
class Singleton : public engine::Component {
 public:
  // The accepted instance of the world `scene` is, or none.
  static engine::Ref<T> Instance(engine::Scene& scene) { return scene.Local<Slot>().instance; }

  bool _keepAcrossSceneLoads = false;

  // Deriving classes call this first and go on with their own set-up in every case.
  void Awake() override {
    auto& slot = scene()->template Local<Slot>();
    if (slot.instance) {
      engine::Log::Error(TypeName(), "Instance already exist. This one will be destroyed");
      scene()->Destroy(*this);
      return;
    }
    slot.instance = gameObject().template GetComponent<T>();
    if (!_keepAcrossSceneLoads) return;
    if (gameObject().parent())
      engine::Log::Warning(TypeName(),
                           "This singleton is not at the root of the hierarchy but is marked to survive "
                           "scene loads; this may cause trouble");
    gameObject().transform().root().gameObject().SetKeepAcrossLoads(true);
  }

 private:
  // Never cleared: a destroyed instance tests false and the next one takes its place.
  struct Slot {
    engine::Ref<T> instance;
  };
};

}  // namespace Quarnel::Extensions
