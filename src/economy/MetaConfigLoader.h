#pragma once
// Reads the balance curves: one object per curve with its start value and steps.
// Values are never negative and stay below a ceiling per curve (populations and caps
// below MAX_POPULATION, rates below MAX_RATE, money below MAX_AMOUNT); step levels
// rise from 1. A value outside is an error naming the file and the JSON path.
#include <filesystem>
#include <string>

#include "economy/MetaConfig.h"
#include "engine/ConfigNode.h"

class MetaConfigLoader {
 public:
  static ConfigResult<MetaConfig> LoadFile(const std::filesystem::path& file);
  static ConfigResult<MetaConfig> LoadText(const std::string& text, const std::string& fileName);

 private:
  enum class Evaluation { Integral, Stairs };

  static constexpr float MAX_AMOUNT = 1e6f;
  static constexpr float MAX_POPULATION = 10000;  // Population::MAX_POPULATION
  static constexpr float MAX_RATE = 1000;         // Population::MAX_RATE

  static MetaConfig Parse(const ConfigNode& root);
  static Balance ParseBalance(const ConfigNode& node, Evaluation evaluation, float max);
  static GainBalance ParseStep(const ConfigNode& node, float max);
  static float Bounded(const ConfigNode& node, float min, float max);
};
