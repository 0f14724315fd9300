// Every config loader, chosen by the input's first byte; the rest is the file's text.
// A loader answers a value or an error naming the file, never a crash.
#include "FuzzSupport.h"
#include "battle/EnviromentConfig.h"
#include "bot/BotLadderLoader.h"
#include "bot/BotPresetV3Loader.h"
#include "economy/CurrencyConfigLoader.h"
#include "economy/EconomyConfigLoader.h"
#include "economy/MetaConfigLoader.h"
#include "engine/AssetLoader.h"
#include "engine/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "match/LevelSystemSettingsLoader.h"
#include "skins/SkinCatalogLoader.h"

namespace {

using Quarnel::Bot::V3::BotPresetV3Loader;

// Ladders name presets: "novice" loads the shipped one, any other name fails.
ConfigResult<Quarnel::Bot::V3::BotPresetV3> Preset(const std::string& name) {
  if (name == "novice") return BotPresetV3Loader::LoadFile(fuzz::ContentDir() + "/bots/presets/novice.json");
  ConfigResult<Quarnel::Bot::V3::BotPresetV3> missing;
  missing.Error = "no preset " + name;
  return missing;
}

// Configs read through the asset loader come from a file: written into a scratch content folder.
void ThroughAssetLoader(const std::string& text, const char* key, bool levels) {
  auto root = fuzz::ScratchDir() / "content";
  std::filesystem::create_directories(root / "levels");
  std::filesystem::create_directories(root / "config");
  fuzz::WriteFile(root / key, text);
  engine::ComponentRegistry registry;
  RegisterAllComponents(registry);
  engine::AssetLoader loader(registry, root);
  if (levels) (void)LevelSystemSettingsLoader::Load(loader, key);
  else (void)EnviromentConfig::Load(loader, key);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string text = fuzz::Text(data + 1, size - 1);
  switch (data[0] % 8) {
    case 0: (void)CurrencyConfigLoader::LoadText(text, "config/currencies.json"); break;
    case 1: (void)MetaConfigLoader::LoadText(text, "config/meta_config.json"); break;
    case 2: (void)EconomyConfigLoader::LoadText(text, "config/economy.json"); break;
    case 3: (void)SkinCatalogLoader::LoadText(text, "config/skins.json"); break;
    case 4: (void)BotPresetV3Loader::LoadText(text, "bots/presets/fuzz.json"); break;
    case 5: (void)BotLadderLoader::LoadText(text, "bots/ladder.json", Preset); break;
    case 6: ThroughAssetLoader(text, "levels/levels.json", true); break;
    case 7: ThroughAssetLoader(text, "config/environment.json", false); break;
  }
  return 0;
}
