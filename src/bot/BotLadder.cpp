/*
 * Looks up shared presets by name and hands the authored ladder to the initializator, which gets
 * its own list of levels pointing at the same presets.
 */
#include "bot/BotLadder.h"

BotLadder::PresetPtr BotLadder::Find(const std::string& name) const {
  auto it = PresetsByName.find(name);
  return it == PresetsByName.end() ? nullptr : it->second;
}

void BotLadder::ApplyTo(BotInitializator& initializator) const {
  initializator.SetPresets(Levels);
  initializator.SetStartBot(StartBot);
  initializator.SetDebugPreset(DebugPreset);
  initializator.SetIsDebugEnabled(IsDebugEnabled);
  initializator.SetLowLevelPresetEveryFights(LowLevelPresetEveryFights);
}
