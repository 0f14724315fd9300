// The scenario parser: any text parses or throws ScenarioError, and a parsed script
// holds only values inside its documented bounds.
#include <cstdlib>

#include "FuzzSupport.h"
#include "game/ScenarioScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ScenarioScript script;
  try {
    script = ScenarioScript::Parse(fuzz::Text(data, size));
  } catch (const ScenarioError&) {
    return 0;
  }
  if (script.hasDt && !(script.dt >= ScenarioScript::MIN_DT && script.dt <= ScenarioScript::MAX_DT)) std::abort();
  double waited = 0;
  for (const auto& step : script.steps) {
    if (!(step.seconds >= 0 && step.seconds <= ScenarioScript::MAX_SECONDS)) std::abort();
    waited += step.seconds;
    if (step.population && (*step.population < 0 || *step.population > 10000)) std::abort();
  }
  if (waited > ScenarioScript::MAX_SECONDS) std::abort();
  return 0;
}
