#pragma once
// Base of scene services of which exactly one instance may live.
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace Quarnel::Extensions {

template <typename T>
class Singleton : public engine::Component {
 public:
  static engine::Ref<T> Instance() { return _instance; }

  bool _keepAcrossSceneLoads = false;

  // Deriving classes call this first and go on with their own set-up in every case.
  void Awake() override {
    if (_instance) {
      engine::Log::Error(TypeName(), "Instance already exist. This one will be destroyed");
      scene()->Destroy(*this);
      return;
    }
    _instance = gameObject().template GetComponent<T>();
    if (!_keepAcrossSceneLoads) return;
    if (gameObject().parent())
      engine::Log::Warning(TypeName(),
                           "This singleton is not at the root of the hierarchy but is marked to survive "
                           "scene loads; this may cause trouble");
    gameObject().transform().root().gameObject().SetKeepAcrossLoads(true);
  }

 private:
  // Never cleared: a destroyed instance tests false and the next one takes its place.
  static inline engine::Ref<T> _instance;
};

}  // namespace Quarnel::Extensions
