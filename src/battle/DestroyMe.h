#pragma once
// Removes its object a while after it first runs: short-lived effects such as a
// fighter's death.
#include "engine/Component.h"

class DestroyMe : public engine::ComponentT<DestroyMe> {
 public:
  DestroyMe() { SetHooks(0); }
  explicit DestroyMe(float liveTime) : _liveTime(liveTime) { SetHooks(0); }

  void Start() override;
  float LiveTime() const { return _liveTime; }
  // Editor-set.
  void SetLiveTime(float seconds) { _liveTime = seconds; }

 private:
  engine::Routine WaitAndDestroy();

  float _liveTime = 1;  // scaled seconds
};
