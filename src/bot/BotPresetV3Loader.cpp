/*
 * Builds a BotPresetV3 from JSON in three steps: refuse unknown keys, overlay the given values on
 * a default preset, then check the result. The file and text entry points only supply the root
 * node and a fallback name taken from the file name. Range checks run last, on the finished
 * preset, because the step count depends on two fields of which either may have kept its default.
 */
#include "bot/BotPresetV3Loader.h"

#include <fmt/format.h>

namespace Quarnel::Bot::V3 {

namespace {
constexpr const char* SOURCE = "BotPresetV3Loader";
constexpr const char* KIND = "BotPresetV3";

std::string StemOf(const std::string& fileName) { return std::filesystem::path(fileName).stem().string(); }
}  // namespace

ConfigResult<BotPresetV3> BotPresetV3Loader::LoadFile(const std::filesystem::path& file) {
  std::string name = file.stem().string();
  // The name is captured by reference, so the callback has to run before this function returns.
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
  // The type may be left out; when present it has to match exactly.
  if (root.Has("type") && root["type"].String() != KIND) root["type"].Fail(fmt::format("expected \"{}\"", KIND));

  // The fresh preset supplies the fallback of each read below, so the defaults are written down
  // only in BotPresetV3.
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
  // Read only when present: ParseWindow turns missing coordinates into 0, which would replace the
  // default window.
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
  // A missing coordinate counts as 0, so {"y": 3} gives 0 to 3, while {"x": 2} gives 2 to 0 and is
  // refused.
  if (window.X < 0 || window.X > window.Y) node.Fail("expected 0 <= x <= y");
  return window;
}

// Values that would stall or break the simulation are refused where the designer set
// them. A decision simulates every command (up to C(n, maxBuildingsMove) of them) for
// traceDuration / stepDuration steps, so both are bounded.
void BotPresetV3Loader::Validate(const ConfigNode& root, const BotPresetV3& preset) {
  // The test is negated so that NaN, for which both comparisons are false, is refused too. Both
  // limits are inclusive.
  auto within = [&root](const char* key, double value, double min, double max) {
    if (!(value >= min && value <= max)) root[key].Fail(fmt::format("must be between {:g} and {:g}", min, max));
  };
  // Has to come before the division below; the range check after it would let 0 through.
  if (!(preset.StepDuration() > 0)) root["stepDuration"].Fail("must be positive");
  within("stepDuration", preset.StepDuration(), 0, MAX_TRACE_SECONDS);
  within("traceDuration", preset.TraceDuration(), 0, MAX_TRACE_SECONDS);
  // The defaults give 6 / 0.5 = 12 steps. A step of 0.005 with the default trace gives about 1200
  // and is refused, although each value is within its own range.
  if (preset.TraceDuration() / preset.StepDuration() > MAX_TRACE_STEPS)
    root[root.Has("stepDuration") ? "stepDuration" : "traceDuration"].Fail(
        fmt::format("traceDuration / stepDuration must be at most {} steps", MAX_TRACE_STEPS));
  // The one-sided test comes first so that a value that is too low gets the plainer message; the
  // range check then sets the upper limit.
  if (preset.FightersInSegment() < 1) root["fightersInSegment"].Fail("must be at least 1");
  within("fightersInSegment", preset.FightersInSegment(), 1, 10000);
  if (preset.MaxBuildingsMove() < 0) root["maxBuildingsMove"].Fail("must not be negative");
  // The cap matters because combinations grow fast: with 20 buildings, moving 3 gives 1140 choices
  // and moving 5 gives 15504.
  within("maxBuildingsMove", preset.MaxBuildingsMove(), 0, MAX_BUILDINGS_MOVE);
  if (preset.WaitTimeBetweenDecisions() < 0) root["waitTimeBetweenDecisions"].Fail("must not be negative");
  within("waitTimeBetweenDecisions", preset.WaitTimeBetweenDecisions(), 0, 3600);
  // Only keys that are present are read again from the root; the defaults, 1 and 0, lie within the
  // range.
  for (const char* key : {"forcesBalanceFactor", "buildingsBalanceFactor", "spawnBalanceFactor", "targetReachedTimeBoost"})
    if (root.Has(key)) within(key, root[key].Float(), -1e6, 1e6);
}

}  // namespace Quarnel::Bot::V3
