#pragma once
// Reads the balance curves: one object per curve with its start value and steps.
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

  static MetaConfig Parse(const ConfigNode& root);
  static Balance ParseBalance(const ConfigNode& node, Evaluation evaluation);
  static GainBalance ParseStep(const ConfigNode& node);
};
