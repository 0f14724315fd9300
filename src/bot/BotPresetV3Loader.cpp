#include "bot/BotPresetV3Loader.h"

namespace Quarnel::Bot::V3 {

namespace {
constexpr const char* SOURCE = "BotPresetV3Loader";
constexpr const char* KIND = "BotPresetV3";

std::string StemOf(const std::string& fileName) { return std::filesystem::path(fileName).stem().string(); }
}  // namespace

ConfigResult<BotPresetV3> BotPresetV3Loader::LoadFile(const std::filesystem::path& file) {
  std::string name = file.stem().string();
  return ConfigNode::LoadFile(file, SOURCE, [&](const ConfigNode& root) { return Parse(root, name); });
}

ConfigResult<BotPresetV3> BotPresetV3Loader::LoadText(const std::string& text, const std::string& fileName) {
  std::string name = StemOf(fileName);
  return ConfigNode::LoadText(text, fileName, SOURCE, [&](const ConfigNode& root) { return Parse(root, name); });
}

BotPresetV3 BotPresetV3Loader::Parse(const ConfigNode& root, const std::string& defaultName) {
  root.ExpectOnly({"type", "name", "waitTimeBetweenDecisions", "traceDuration", "stepDuration",
                   "forcesBalanceFactor", "buildingsBalanceFactor", "spawnBalanceFactor", "fightersInSegment",
                   "isConsiderGroupToGroupIntersection", "commandInDecisionOrder", "maxBuildingsMove",
                   "targetReachedTimeBoost", "alivePlayerBuildingsLimit", "isForbiddenUpgrade"});
  if (root.Has("type") && root["type"].String() != KIND) root["type"].Fail(fmt::format("expected \"{}\"", KIND));

  BotPresetV3 p;
  p.SetName(root.String("name", defaultName));
  p.SetWaitTimeBetweenDecisions(root.Float("waitTimeBetweenDecisions", p.WaitTimeBetweenDecisions()));
  p.SetTraceDuration(root.Float("traceDuration", p.TraceDuration()));
  p.SetStepDuration(root.Float("stepDuration", p.StepDuration()));
  p.SetForcesBalanceFactor(root.Float("forcesBalanceFactor", p.ForcesBalanceFactor()));
  p.SetBuildingsBalanceFactor(root.Float("buildingsBalanceFactor", p.BuildingsBalanceFactor()));
  p.SetSpawnBalanceFactor(root.Float("spawnBalanceFactor", p.SpawnBalanceFactor()));
  p.SetFightersInSegment(root.Int("fightersInSegment", p.FightersInSegment()));
  p.SetIsConsiderGroupToGroupIntersection(
      root.Bool("isConsiderGroupToGroupIntersection", p.IsConsiderGroupToGroupIntersection()));
  if (root.Has("commandInDecisionOrder")) p.SetCommandInDecisionOrder(ParseWindow(root["commandInDecisionOrder"]));
  p.SetMaxBuildingsMove(root.Int("maxBuildingsMove", p.MaxBuildingsMove()));
  p.SetTargetReachedTimeBoost(root.Float("targetReachedTimeBoost", p.TargetReachedTimeBoost()));
  p.SetAlivePlayerBuildingsLimit(root.Int("alivePlayerBuildingsLimit", p.AlivePlayerBuildingsLimit()));
  p.SetIsForbiddenUpgrade(root.Bool("isForbiddenUpgrade", p.IsForbiddenUpgrade()));
  Validate(root, p);
  return p;
}

RankWindow BotPresetV3Loader::ParseWindow(const ConfigNode& node) {
  node.ExpectOnly({"x", "y"});
  RankWindow window{node.Int("x", 0), node.Int("y", 0)};
  if (window.X < 0 || window.X > window.Y) node.Fail("expected 0 <= x <= y");
  return window;
}

// Values that would stall or break the simulation are refused where the designer set them.
void BotPresetV3Loader::Validate(const ConfigNode& root, const BotPresetV3& preset) {
  if (!(preset.StepDuration() > 0)) root["stepDuration"].Fail("must be positive");
  if (preset.FightersInSegment() < 1) root["fightersInSegment"].Fail("must be at least 1");
  if (preset.MaxBuildingsMove() < 0) root["maxBuildingsMove"].Fail("must not be negative");
  if (preset.WaitTimeBetweenDecisions() < 0) root["waitTimeBetweenDecisions"].Fail("must not be negative");
}

}  // namespace Quarnel::Bot::V3
