#pragma once
// No rating prompt: constraint progress is ignored and nobody is asked.
#include "match/IRateUs.h"

class NullRateUs : public IRateUs {
 public:
  void HandleConstraint(const std::string&, int) override {}
  bool CanShow() const override { return false; }
  void TryRequest(const std::string&) override {}
  void Request(const std::string&) override {}
};
