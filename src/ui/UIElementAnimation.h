#pragma once
// Something on a screen that plays on demand: a number counting, an authored tween.
#include "engine/Component.h"

class UIElementAnimation {
 public:
  virtual ~UIElementAnimation() = default;
  virtual void Run() = 0;
  virtual void Stop() = 0;
};
