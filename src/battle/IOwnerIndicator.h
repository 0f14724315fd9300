#pragma once
// The owner pulse under a building; a retired building switches it off.
#include "engine/Component.h"

class IOwnerIndicator : public engine::Component {
 public:
  virtual void SetInactive() = 0;
};
