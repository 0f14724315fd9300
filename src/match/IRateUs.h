#pragma once
// What the match controller needs from the rating prompt: progress towards the
// constraints that decide when the prompt may be shown.
#include <string>

#include "engine/Ref.h"

class IRateUs : public engine::Object {
 public:
  virtual void HandleConstraint(const std::string& constraintId, int amount) = 0;
};
