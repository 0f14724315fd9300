// A short scenario played on the shipped content: whatever the steps, the run ends
// with its lines or a ScenarioError, never a crash. Scripts longer than a few game
// seconds are cut to keep each input fast; the parser target covers the rest.
#include <sstream>

#include "FuzzSupport.h"
#include "engine/MemoryPrefs.h"
#include "game/GameWorld.h"
#include "game/ScenarioRunner.h"
#include "game/ScenarioScript.h"

namespace {
constexpr double MAX_FUZZ_SECONDS = 6;
}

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
  double waited = 0;
  for (const auto& step : script.steps) waited += step.seconds;
  if (waited > MAX_FUZZ_SECONDS || script.steps.size() > 200 || script.dt < 1.f / 120) return 0;
  GameWorldOptions options;
  options.contentDir = fuzz::ContentDir();
  options.prefs = std::make_unique<engine::MemoryPrefs>();
  script.WritePrefs(*options.prefs);
  script.Configure(options);
  GameWorld world(std::move(options));
  if (!world.Ok()) return 0;
  std::ostringstream out;
  try {
    ScenarioRunner runner(world, script, out);
    runner.Run();
  } catch (const ScenarioError&) {
  }
  return 0;
}
