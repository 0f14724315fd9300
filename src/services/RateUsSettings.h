#pragma once
// The rating prompt's editor-set fields, from content/config/services.json.
#include <string>
#include <vector>

struct Constraint {
  std::string Id;
  int TargetAmount = 0;
  bool EnablePrefs = false;
};

struct RateUsSettings {
  std::string StoreUrl;  // the store page, already checked to be https://; empty: none
  int EstimateOnOpen = 0;
  int PositiveEstimateBorder = 4;
  bool IsDebug = true;
  std::vector<Constraint> Constraints;
  int CooldownBetweenShowingsInDays = 0;
  bool ShowAgainAfterApplicationUpdate = false;
};
