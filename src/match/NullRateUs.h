#pragma once
// No rating prompt: constraint progress is ignored.
#include "match/IRateUs.h"

class NullRateUs : public IRateUs {
 public:
  void HandleConstraint(const std::string&, int) override {}
};
