#pragma once
// Reads the level list, one config asset for the whole catalogue:
//   {"levelRepeating": "Last", "levelNumRepeating": "Count", "repeatLast": 10,
//    "debugEnabled": false, "debugLevel": {"id": "debug", "template": {"asset": "debug.json"}},
//    "levels": [{"id": "level_01", "name": "Level01", "template": {"asset": "level_01.json"}}]}
// Template paths are relative to the list's file and must exist. Every field but
// "levels" is optional and keeps the catalogue's initial value; a level's name
// defaults to its id.
#include <string>

#include "engine/AssetError.h"
#include "engine/AssetLoader.h"
#include "engine/JsonNode.h"
#include "engine/TemplateBuildContext.h"
#include "match/LevelSystem.h"

class LevelSystemSettingsLoader {
 public:
  static constexpr const char* DEFAULT_KEY = "levels/levels.json";

  static LevelSystem::Settings Parse(const engine::JsonNode& root, engine::TemplateBuildContext& context);
  // Lets templates name the list as a config asset ("_levelList" of LevelSystem).
  static void Register(engine::AssetLoader& loader);
  // Registers the parser with the loader and loads `key` through it.
  static engine::AssetResult<LevelSystem::Settings> Load(engine::AssetLoader& loader,
                                                         const std::string& key = DEFAULT_KEY);

 private:
  static Level ParseLevel(const engine::JsonNode& node, engine::TemplateBuildContext& context);
  static LevelSystem::LevelRepeatingType ParseRepeating(const engine::JsonNode& node);
  static LevelSystem::LevelNumRepeatingType ParseNumRepeating(const engine::JsonNode& node);
};
