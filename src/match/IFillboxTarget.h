#pragma once
// The reward box as level loading sees it: how many stage wins fill it, set anew for
// every level from its stage count.
#include "engine/Ref.h"

class IFillboxTarget : public engine::Object {
 public:
  virtual void OverrideFillTimesTarget(int times) = 0;
};
