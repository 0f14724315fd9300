/*
 * Builds a reward rule from a config tree, whether it came from a file or from text, through the
 * same Parse. The work goes top down, from the root to bundles, drop tables and rules, and the
 * fallback is read by the same rule parser as a table's reward. Each level first names the keys it
 * accepts, and a bad value is reported on the node that holds it.
 */
#include "skins/RewardRuleLoader.h"

using Quarnel::SkinSystem::Availability;
using Quarnel::SkinSystem::Bundle;
using Quarnel::SkinSystem::Rule;
using Quarnel::SkinSystem::RuleType;

namespace {
constexpr const char* SOURCE = "RewardRuleLoader";
}

ConfigResult<Quarnel::SkinSystem::RewardRule> RewardRuleLoader::LoadFile(const std::filesystem::path& file) {
  return ConfigNode::LoadFile(file, SOURCE, Parse);
}

ConfigResult<Quarnel::SkinSystem::RewardRule> RewardRuleLoader::LoadText(const std::string& text,
                                                                         const std::string& fileName) {
  return ConfigNode::LoadText(text, fileName, SOURCE, Parse);
}

Quarnel::SkinSystem::RewardRule RewardRuleLoader::Parse(const ConfigNode& root) {
  // The "comment" key is accepted but not read, so a config can carry notes.
  root.ExpectOnly({"comment", "bundles", "fallback"});
  std::vector<Bundle> bundles;
  for (const auto& node : root["bundles"].Items()) bundles.push_back(ParseBundle(node));
  return Quarnel::SkinSystem::RewardRule(std::move(bundles), ParseRule(root["fallback"]));
}

Bundle RewardRuleLoader::ParseBundle(const ConfigNode& node) {
  node.ExpectOnly({"dropTables"});
  Bundle bundle;
  for (const auto& tableNode : node["dropTables"].Items()) {
    tableNode.ExpectOnly({"weight", "reward"});
    Quarnel::SkinSystem::DropTable table;
    table.Weight = tableNode["weight"].Float();
    tableNode["weight"].Expect(table.Weight >= 0, "a weight of 0 or more");
    table.Reward = ParseRule(tableNode["reward"]);
    bundle.DropTables.push_back(table);
  }
  return bundle;
}

Rule RewardRuleLoader::ParseRule(const ConfigNode& node) {
  node.ExpectOnly({"type", "availability", "groups"});
  Rule rule;
  std::string type = node["type"].String();
  if (type == "Skin") rule.Type = RuleType::Skin;
  else if (type != "None") node["type"].Fail("must be \"None\" or \"Skin\"");
  // Both filter keys are optional; without them the rule keeps NoMatter and an empty group list,
  // which leaves the catalogue unfiltered.
  if (node.Has("availability")) rule.Filter.Availability = ParseAvailability(node["availability"]);
  if (node.Has("groups")) rule.Filter.Groups = node["groups"].Strings();
  return rule;
}

Availability RewardRuleLoader::ParseAvailability(const ConfigNode& node) {
  std::string value = node.String();
  if (value == "NoMatter") return Availability::NoMatter;
  if (value == "Available") return Availability::Available;
  if (value == "NotAvailable") return Availability::NotAvailable;
  // No return follows, so this line relies on Fail not coming back.
  node.Fail("must be \"NoMatter\", \"Available\" or \"NotAvailable\"");
}
