#pragma once
// Reads a bot preset asset:
//   { "type": "BotPresetV3", "name": "Hard", "traceDuration": 6, "commandInDecisionOrder": {"x": 0, "y": 3} }
// Every field is optional and keeps the preset's default; an unknown field, a wrong type
// or a value the planner cannot run with is an error naming the file and the JSON path.
#include <filesystem>
#include <string>

#include "bot/BotPresetV3.h"
#include "engine/ConfigNode.h"

namespace Quarnel::Bot::V3 {

class BotPresetV3Loader {
 public:
  static constexpr double MAX_TRACE_SECONDS = 60;
  static constexpr double MAX_TRACE_STEPS = 1000;
  static constexpr int MAX_BUILDINGS_MOVE = 5;

  // The preset's name defaults to the file's stem.
  static ConfigResult<BotPresetV3> LoadFile(const std::filesystem::path& file);
  static ConfigResult<BotPresetV3> LoadText(const std::string& text, const std::string& fileName);
  static BotPresetV3 Parse(const ConfigNode& root, const std::string& defaultName);

 private:
  static RankWindow ParseWindow(const ConfigNode& node);
  static void Validate(const ConfigNode& root, const BotPresetV3& preset);
};

}  // namespace Quarnel::Bot::V3
