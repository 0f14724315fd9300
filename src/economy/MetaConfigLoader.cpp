#include "economy/MetaConfigLoader.h"

namespace {
constexpr const char* SOURCE = "MetaConfigLoader";
}

ConfigResult<MetaConfig> MetaConfigLoader::LoadFile(const std::filesystem::path& file) {
  return ConfigNode::LoadFile(file, SOURCE, Parse);
}

ConfigResult<MetaConfig> MetaConfigLoader::LoadText(const std::string& text, const std::string& fileName) {
  return ConfigNode::LoadText(text, fileName, SOURCE, Parse);
}

MetaConfig MetaConfigLoader::Parse(const ConfigNode& root) {
  root.ExpectOnly({"levelFinishReward", "startPopulation", "generationSpeed", "offlineEarning", "boostersCost",
                   "neutralRate", "neutralStart", "neutralCap", "commonCap", "botUpgrade", "botRandomOffset"});
  MetaConfig::Settings s;
  s.LevelFinishReward = ParseBalance(root["levelFinishReward"], Evaluation::Integral);
  s.StartPopulation = ParseBalance(root["startPopulation"], Evaluation::Integral);
  s.GenerationSpeed = ParseBalance(root["generationSpeed"], Evaluation::Integral);
  s.OfflineEarning = ParseBalance(root["offlineEarning"], Evaluation::Integral);
  s.BoostersCost = ParseBalance(root["boostersCost"], Evaluation::Integral);
  s.NeutralRate = ParseBalance(root["neutralRate"], Evaluation::Stairs);
  s.NeutralStart = ParseBalance(root["neutralStart"], Evaluation::Stairs);
  s.NeutralCap = ParseBalance(root["neutralCap"], Evaluation::Stairs);
  s.CommonCap = ParseBalance(root["commonCap"], Evaluation::Stairs);
  s.BotUpgrade = root["botUpgrade"].Float();
  if (s.BotUpgrade < 0) root["botUpgrade"].Fail("must not be negative");
  s.BotRandomOffset = root["botRandomOffset"].Int();
  if (s.BotRandomOffset < 0) root["botRandomOffset"].Fail("must not be negative");
  return MetaConfig(std::move(s));
}

Balance MetaConfigLoader::ParseBalance(const ConfigNode& node, Evaluation evaluation) {
  node.ExpectOnly({"start", "steps"});
  Balance balance;
  balance.Start = node.Float("start", 0);
  auto steps = node["steps"].Items();
  for (const auto& step : steps) {
    balance.GainBalance.push_back(ParseStep(step));
    size_t n = balance.GainBalance.size();
    if (n > 1 && balance.GainBalance[n - 1].Level <= balance.GainBalance[n - 2].Level)
      step["level"].Fail("steps must be in ascending level");
  }
  if (evaluation == Evaluation::Stairs && steps.empty()) node["steps"].Fail("a stairs curve needs at least one step");
  return balance;
}

GainBalance MetaConfigLoader::ParseStep(const ConfigNode& node) {
  node.ExpectOnly({"level", "value"});
  return {node["level"].Int(), node["value"].Float()};
}
