#pragma once
// What a finished calculation gives the bot: a decision, or the error that ended it.
#include <string>

#include "bot/Decision.h"

namespace Quarnel::Bot::V3 {

struct CalculationResult {
  bool IsSuccess = false;
  Decision Result;
  int CommandIndex = -1;  // the chosen command in the calculation's list
  std::string Error;
};

}  // namespace Quarnel::Bot::V3
