/*
 * Builds a MetaConfig from one JSON object and stops at the first value that breaks a rule. Parse
 * sends each curve through ParseBalance, which reads the start and has ParseStep read the steps,
 * with Bounded holding the amounts within a ceiling. The order and level checks made here are what
 * the curve evaluators in MetaConfig depend on.
 */
#include "economy/MetaConfigLoader.h"

#include <fmt/format.h>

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
  // The fields are read by index and not with a fallback, so leaving out a curve fails the load.
  // The evaluation named here has to match the evaluator its getter uses in MetaConfig. The
  // ceiling applies to the start and to each step's value, not to the sum an integral curve
  // reaches at high levels.
  s.LevelFinishReward = ParseBalance(root["levelFinishReward"], Evaluation::Integral, MAX_AMOUNT);
  s.StartPopulation = ParseBalance(root["startPopulation"], Evaluation::Integral, MAX_POPULATION);
  s.GenerationSpeed = ParseBalance(root["generationSpeed"], Evaluation::Integral, MAX_RATE);
  s.OfflineEarning = ParseBalance(root["offlineEarning"], Evaluation::Integral, MAX_AMOUNT);
  s.BoostersCost = ParseBalance(root["boostersCost"], Evaluation::Integral, MAX_AMOUNT);
  s.NeutralRate = ParseBalance(root["neutralRate"], Evaluation::Stairs, MAX_RATE);
  s.NeutralStart = ParseBalance(root["neutralStart"], Evaluation::Stairs, MAX_POPULATION);
  s.NeutralCap = ParseBalance(root["neutralCap"], Evaluation::Stairs, MAX_POPULATION);
  s.CommonCap = ParseBalance(root["commonCap"], Evaluation::Stairs, MAX_POPULATION);
  s.BotUpgrade = Bounded(root["botUpgrade"], 0, 100);
  s.BotRandomOffset = root["botRandomOffset"].Int();
  // Zero is allowed and turns the spread off.
  if (s.BotRandomOffset < 0 || s.BotRandomOffset > 1000) root["botRandomOffset"].Fail("must be between 0 and 1000");
  return MetaConfig(std::move(s));
}

float MetaConfigLoader::Bounded(const ConfigNode& node, float min, float max) {
  float value = node.Float();
  // Both ends are allowed. Float has already refused non-finite numbers, so the two comparisons
  // are enough.
  if (value < min || value > max) node.Fail(fmt::format("must be between {:g} and {:g}", min, max));
  return value;
}

Balance MetaConfigLoader::ParseBalance(const ConfigNode& node, Evaluation evaluation, float max) {
  node.ExpectOnly({"start", "steps"});
  Balance balance;
  balance.Start = node.Has("start") ? Bounded(node["start"], 0, max) : 0;
  auto steps = node["steps"].Items();
  for (const auto& step : steps) {
    balance.GainBalance.push_back(ParseStep(step, max));
    size_t n = balance.GainBalance.size();
    // Compares the step just added with the one before it. Equal levels fail too: 1, 5, 5 is
    // reported at the third step.
    if (n > 1 && balance.GainBalance[n - 1].Level <= balance.GainBalance[n - 2].Level)
      step["level"].Fail("steps must be in ascending level");
  }
  // An integral curve may have no steps and then stays at its start value.
  if (evaluation == Evaluation::Stairs && steps.empty()) node["steps"].Fail("a stairs curve needs at least one step");
  return balance;
}

GainBalance MetaConfigLoader::ParseStep(const ConfigNode& node, float max) {
  node.ExpectOnly({"level", "value"});
  int level = node["level"].Int();
  // The integral evaluator counts from level 1, so a step below that would have no meaning there.
  if (level < 1) node["level"].Fail("levels start at 1");
  return {level, Bounded(node["value"], 0, max)};
}
