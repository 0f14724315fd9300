// A level file played: the text becomes levels/fuzz.json in a copy of the shipped
// content, is built as the forced level, and a few seconds of a bot match run on it.
// Whatever the map (odd scales, empty stages, buildings on top of each other), the
// world refuses it with an error or plays on without a crash.
#include "FuzzSupport.h"
#include "engine/EventUIDispatcher.h"
#include "engine/MemoryPrefs.h"
#include "game/GameWorld.h"
#include "match/LevelController.h"

namespace {

constexpr int FRAMES = 240;  // four game seconds at 1/60 s

std::filesystem::path Content() {
  auto root = fuzz::ScratchDir() / "content";
  if (!std::filesystem::exists(root)) std::filesystem::copy(fuzz::ContentDir(), root, std::filesystem::copy_options::recursive);
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto root = Content();
  fuzz::WriteFile(root / "levels" / "fuzz.json", fuzz::Text(data, size));
  GameWorldOptions options;
  options.contentDir = root.string();
  options.prefs = std::make_unique<engine::MemoryPrefs>();
  options.forcedLevel = "levels/fuzz.json";
  options.deterministicBots = true;
  options.firstBot = "auto";
  GameWorld world(std::move(options));
  if (!world.Ok()) return 0;
  for (int i = 0; i < 120 && !world.Levels().CurrentLevel(); ++i) world.Step(1.f / 60);
  if (!world.Levels().CurrentLevel()) return 0;
  world.GetContainer().Resolve<EventUIDispatcher>()->Raise("Started");
  for (int i = 0; i < FRAMES; ++i) world.Step(1.f / 60);
  return 0;
}
