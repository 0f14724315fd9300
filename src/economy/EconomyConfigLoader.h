#pragma once
// Reads the economy's scene amounts: the Economy component's two amounts and the
// share of the level reward paid after a lost match.
#include <filesystem>
#include <string>

#include "economy/Economy.h"
#include "economy/MetaController.h"
#include "engine/ConfigNode.h"

struct EconomyConfig {
  Economy::Settings EconomySettings;
  float LoseMultiplier = MetaController::DEFAULT_LOSE_MULTIPLIER;
};

class EconomyConfigLoader {
 public:
  static ConfigResult<EconomyConfig> LoadFile(const std::filesystem::path& file);
  static ConfigResult<EconomyConfig> LoadText(const std::string& text, const std::string& fileName);

 private:
  static EconomyConfig Parse(const ConfigNode& root);
  static int NonNegativeInt(const ConfigNode& node, const std::string& key, int fallback);
};
