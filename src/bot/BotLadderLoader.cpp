/*
 * Turns a ladder asset into a BotLadder. Both entry points let ConfigNode read the JSON and run a
 * new Parser on its root; they differ in where presets come from, the folder beside the file or
 * the caller's source. The parser fills its own ladder as it goes, and PresetsByName there doubles
 * as the cache of presets already loaded. A problem is reported through Fail on the node at fault,
 * and the code after such a call relies on it not returning.
 */
#include "bot/BotLadderLoader.h"

#include <cctype>

#include "bot/BotPresetV3Loader.h"

using Quarnel::Bot::V3::BotPresetV3;
using Quarnel::Bot::V3::BotPresetV3Loader;

namespace {
constexpr const char* SOURCE = "BotLadderLoader";
constexpr float DEFAULT_WEIGHT = 1;
}  // namespace

// One parse: the ladder being built and the presets it has loaded so far.
class BotLadderLoader::Parser {
 public:
  explicit Parser(const PresetSource& presets) : _presets(presets) {}

  BotLadder Parse(const ConfigNode& root) {
    root.ExpectOnly({"startBot", "debugPreset", "referencePreset", "isDebugEnabled", "lowLevelPresetEveryFights",
                     "levels"});
    _ladder.StartBot = Resolve(root["startBot"]);
    if (root.Has("debugPreset")) _ladder.DebugPreset = Resolve(root["debugPreset"]);
    if (root.Has("referencePreset")) _ladder.ReferencePreset = Resolve(root["referencePreset"]);
    _ladder.IsDebugEnabled = root.Bool("isDebugEnabled", false);
    // The flag defaults to false, so a true value was set in the asset and the error points at a
    // key that exists.
    if (_ladder.IsDebugEnabled && !_ladder.DebugPreset) root["isDebugEnabled"].Fail("no debugPreset to use");
    _ladder.LowLevelPresetEveryFights = AtLeastOne(root, "lowLevelPresetEveryFights",
                                                   BotInitializator::DEFAULT_LOW_LEVEL_PRESET_EVERY_FIGHTS);
    ConfigNode levels = root["levels"];
    for (const ConfigNode& level : levels.Items()) _ladder.Levels.push_back(ParseLevel(level));
    if (_ladder.Levels.empty()) levels.Fail("expected at least one level");
    // A member is not moved implicitly on return; the move saves copying the ladder and leaves
    // this parser spent after one Parse.
    return std::move(_ladder);
  }

 private:
  BotInitializator::Presets ParseLevel(const ConfigNode& node) {
    node.ExpectOnly({"winsToLevelUp", "losesToLevelDown", "presets"});
    BotInitializator::Presets level;
    level.WinsToLevelUp = AtLeastOne(node, "winsToLevelUp", 0);
    level.LosesToLevelDown = AtLeastOne(node, "losesToLevelDown", 0);
    ConfigNode presets = node["presets"];
    for (const ConfigNode& entry : presets.Items()) level.Preset.push_back(ParseEntry(entry));
    if (level.Preset.empty()) presets.Fail("expected at least one preset");
    return level;
  }

  BotInitializator::PresetWeight ParseEntry(const ConfigNode& node) {
    node.ExpectOnly({"preset", "weight"});
    BotInitializator::PresetWeight entry;
    entry.Preset = Resolve(node["preset"]);
    entry.Weight = node.Float("weight", DEFAULT_WEIGHT);
    if (entry.Weight < 0) node["weight"].Fail("must not be negative");
    return entry;
  }

  // Required when there is no fallback (0).
  static int AtLeastOne(const ConfigNode& node, const char* key, int fallback) {
    // With a fallback of 3 a missing key gives 3, while an explicit 0 still reaches the check
    // below and is refused.
    int value = fallback > 0 ? node.Int(key, fallback) : node[key].Int();
    if (value < 1) node[key].Fail("must be at least 1");
    return value;
  }

  BotLadder::PresetPtr Resolve(const ConfigNode& node) {
    std::string name = node.String();
    // Checked before the name reaches the source, because LoadFile's source builds a path from it.
    if (!IsPresetName(name)) node.Fail("a preset name is letters, digits, '_' and '-'");
    if (auto known = _ladder.Find(name)) return known;
    // Calling an empty std::function would throw, so without a source a default result goes
    // through the same Ok test.
    ConfigResult<BotPresetV3> loaded = _presets ? _presets(name) : ConfigResult<BotPresetV3>{};
    if (!loaded.Ok()) node.Fail(fmt::format("cannot load preset '{0}': {1}", name, loaded.Error));
    auto preset = std::make_shared<const BotPresetV3>(std::move(*loaded.Value));
    _ladder.PresetsByName[name] = preset;
    return preset;
  }

  const PresetSource& _presets;
  BotLadder _ladder;
};

// A ladder at cfg/ladder.json that names novice reads cfg/presets/novice.json.
ConfigResult<BotLadder> BotLadderLoader::LoadFile(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path() / PRESETS_FOLDER;
  PresetSource presets = [folder](const std::string& name) {
    return BotPresetV3Loader::LoadFile(folder / (name + ".json"));
  };
  return ConfigNode::LoadFile(file, SOURCE, [&presets](const ConfigNode& root) { return Parser(presets).Parse(root); });
}

ConfigResult<BotLadder> BotLadderLoader::LoadText(const std::string& text, const std::string& fileName,
                                                  const PresetSource& presets) {
  return ConfigNode::LoadText(text, fileName, SOURCE,
                              [&presets](const ConfigNode& root) { return Parser(presets).Parse(root); });
}

bool BotLadderLoader::IsPresetName(const std::string& name) {
  if (name.empty()) return false;
  // std::isalnum is undefined for negative values other than EOF, which a plain char can hold for
  // bytes above 127; hence unsigned char.
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '_' && c != '-') return false;
  return true;
}
