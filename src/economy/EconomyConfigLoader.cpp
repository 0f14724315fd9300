/*
 * Reads two optional sections into an EconomyConfig that starts out with its default values. Both
 * Load functions pass Parse to ConfigNode, and a field left out keeps its default, while an
 * unknown, mistyped or negative one fails.
 */
#include "economy/EconomyConfigLoader.h"

namespace {
constexpr const char* SOURCE = "EconomyConfigLoader";
}

ConfigResult<EconomyConfig> EconomyConfigLoader::LoadFile(const std::filesystem::path& file) {
  return ConfigNode::LoadFile(file, SOURCE, Parse);
}

ConfigResult<EconomyConfig> EconomyConfigLoader::LoadText(const std::string& text, const std::string& fileName) {
  return ConfigNode::LoadText(text, fileName, SOURCE, Parse);
}

EconomyConfig EconomyConfigLoader::Parse(const ConfigNode& root) {
  root.ExpectOnly({"economy", "metaController"});
  EconomyConfig config;
  if (root.Has("economy")) {
    auto economy = root["economy"];
    economy.ExpectOnly({"addCurrencyAmount", "ratingLoseAmount"});
    // A reference into the result: reads through it give the fallbacks, writes land in the
    // returned config.
    auto& s = config.EconomySettings;
    s.AddCurrencyAmount = NonNegativeInt(economy, "addCurrencyAmount", s.AddCurrencyAmount);
    s.RatingLoseAmount = NonNegativeInt(economy, "ratingLoseAmount", s.RatingLoseAmount);
  }
  if (root.Has("metaController")) {
    auto meta = root["metaController"];
    meta.ExpectOnly({"loseMultiplier"});
    config.LoseMultiplier = meta.Float("loseMultiplier", config.LoseMultiplier);
    if (config.LoseMultiplier < 0) meta["loseMultiplier"].Fail("must not be negative");
  }
  return config;
}

// A negative amount would turn a grant into a charge or a penalty into a gift.
int EconomyConfigLoader::NonNegativeInt(const ConfigNode& node, const std::string& key, int fallback) {
  int value = node.Int(key, fallback);
  // Indexing by key works here because the fallbacks passed in, 175 and 5, are not negative, so a
  // negative value must have come from the file. A negative fallback would be reported as a
  // missing field instead.
  if (value < 0) node[key].Fail("must not be negative");
  return value;
}
