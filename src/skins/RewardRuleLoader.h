#pragma once
// Reads the reward box's rule asset: {"bundles": [{"dropTables": [{"weight", "reward"}]}],
// "fallback": rule}, a rule being {"type": "None"|"Skin", "availability", "groups"}.
#include <filesystem>
#include <string>

#include "engine/ConfigNode.h"
#include "skins/RewardRule.h"

class RewardRuleLoader {
 public:
  static ConfigResult<Quarnel::SkinSystem::RewardRule> LoadFile(const std::filesystem::path& file);
  static ConfigResult<Quarnel::SkinSystem::RewardRule> LoadText(const std::string& text, const std::string& fileName);

 private:
  static Quarnel::SkinSystem::RewardRule Parse(const ConfigNode& root);
  static Quarnel::SkinSystem::Bundle ParseBundle(const ConfigNode& node);
  static Quarnel::SkinSystem::Rule ParseRule(const ConfigNode& node);
  static Quarnel::SkinSystem::Availability ParseAvailability(const ConfigNode& node);
};
