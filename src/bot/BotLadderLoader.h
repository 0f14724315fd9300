#pragma once
// Reads the difficulty ladder asset:
//   {
//     "startBot": "start_bot", "debugPreset": "debug", "referencePreset": "reference",
//     "isDebugEnabled": false, "lowLevelPresetEveryFights": 3,
//     "levels": [ { "winsToLevelUp": 2, "losesToLevelDown": 2,
//                   "presets": [ { "preset": "novice", "weight": 1 } ] } ]
//   }
// Presets are named by file: LoadFile reads "presets/<name>.json" next to the ladder.
// Names are plain words (letters, digits, '_' and '-'), so an asset cannot reach files
// outside that folder. A missing or bad preset, an empty level, a weight below 0, a
// threshold below 1 or a rhythm below 1 is an error naming the file and the JSON path.
#include <filesystem>
#include <functional>
#include <string>

#include "bot/BotLadder.h"
#include "bot/BotPresetV3.h"
#include "engine/ConfigNode.h"

class BotLadderLoader {
 public:
  static constexpr const char* PRESETS_FOLDER = "presets";

  using PresetSource = std::function<ConfigResult<Quarnel::Bot::V3::BotPresetV3>(const std::string& name)>;

  static ConfigResult<BotLadder> LoadFile(const std::filesystem::path& file);
  static ConfigResult<BotLadder> LoadText(const std::string& text, const std::string& fileName,
                                          const PresetSource& presets);
  static bool IsPresetName(const std::string& name);

 private:
  class Parser;
};
