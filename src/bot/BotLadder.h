#pragma once
// The difficulty ladder as authored: levels of weighted presets, the preset of first
// stages, the debug preset and the rhythm of easier fights. Every preset named is
// loaded once and shared by the levels that name it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bot/BotInitializator.h"
#include "bot/BotPresetV3.h"

class BotLadder {
 public:
  using PresetPtr = std::shared_ptr<const Quarnel::Bot::V3::BotPresetV3>;

  std::vector<BotInitializator::Presets> Levels;  // easiest first
  PresetPtr StartBot;
  PresetPtr DebugPreset;      // none when the ladder names none
  PresetPtr ReferencePreset;  // plays the human side in headless bot matches; may be none
  bool IsDebugEnabled = false;
  int LowLevelPresetEveryFights = BotInitializator::DEFAULT_LOW_LEVEL_PRESET_EVERY_FIGHTS;
  std::map<std::string, PresetPtr> PresetsByName;

  // None for a name the ladder does not use.
  PresetPtr Find(const std::string& name) const;
  void ApplyTo(BotInitializator& initializator) const;
};
