#pragma once
// The configuration assets the game scene is built from, loaded once.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/Currency.h"
#include "engine/Math.h"
#include "economy/Economy.h"
#include "economy/MetaConfig.h"
#include "match/LevelSystem.h"
#include "skins/SkinCatalog.h"

namespace engine {
class AssetLoader;
}

struct GameConfigs {
  std::vector<std::unique_ptr<Quarnel::Currency::Currency>> Currencies;
  std::optional<MetaConfig> Meta;
  Economy Amounts;
  float LoseMultiplier = 0.2f;
  SkinCatalog Skins;
  LevelSystem::Settings Levels;
  engine::Color EnvironmentColor = engine::Color::White();

  // Every error names its file and field; an empty list means all is well.
  std::vector<std::string> Errors;
  bool Ok() const { return Errors.empty(); }

  static GameConfigs Load(const std::string& contentDir, engine::AssetLoader& loader);
};
