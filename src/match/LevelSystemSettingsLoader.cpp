/*
 * Turns the level list's JSON into LevelSystem settings. Register ties Parse to the Settings type
 * in the asset loader, and Load then asks that loader for the config under a key. Parse reads the
 * modes and switches first and the levels after them, using ParseLevel for the debug level and the
 * list entries alike. Bad values are reported through the JSON node that holds them.
 */
#include "match/LevelSystemSettingsLoader.h"

#include <fmt/format.h>

using Settings = LevelSystem::Settings;
using LevelRepeatingType = LevelSystem::LevelRepeatingType;
using LevelNumRepeatingType = LevelSystem::LevelNumRepeatingType;

Settings LevelSystemSettingsLoader::Parse(const engine::JsonNode& root, engine::TemplateBuildContext& context) {
  root.ExpectOnly({"levelRepeating", "levelNumRepeating", "repeatLast", "debugEnabled", "debugLevel", "levels"});
  Settings settings;
  if (auto node = root.Find("levelRepeating")) settings.LevelRepeating = ParseRepeating(*node);
  if (auto node = root.Find("levelNumRepeating")) settings.LevelNumRepeating = ParseNumRepeating(*node);
  // An absent field keeps the default of the Settings struct, 10. A value above the number of
  // levels is accepted here and lowered when LevelSystem wakes.
  settings.RepeatLast = root.Int("repeatLast", settings.RepeatLast);
  if (settings.RepeatLast < 1) root["repeatLast"].Fail("must be at least 1");
  settings.IsDebugEnabled = root.Bool("debugEnabled", settings.IsDebugEnabled);
  if (auto node = root.Find("debugLevel")) settings.DebugLevel = ParseLevel(*node, context);
  auto levels = root["levels"];
  for (const auto& item : levels.Items()) settings.Levels.push_back(ParseLevel(item, context));
  // A catalogue without levels has nothing to load, ever.
  if (settings.Levels.empty()) levels.Fail("expected at least one level");
  return settings;
}

Level LevelSystemSettingsLoader::ParseLevel(const engine::JsonNode& node, engine::TemplateBuildContext& context) {
  node.ExpectOnly({"id", "name", "template"});
  std::string id = node["id"].AsString();
  // The id stands in for a missing name, so a level with only an id still has something to show.
  std::string name = node.String("name", id);
  engine::AssetReference reference;
  // A level without a template is kept: loading reports it when it is announced.
  if (auto templateNode = node.Find("template"); templateNode && !templateNode->IsNull()) {
    templateNode->ExpectOnly({"asset"});
    auto path = (*templateNode)["asset"];
    reference = context.Reference(path, path.AsString());
  }
  return Level(std::move(name), std::move(id), std::move(reference));
}

// Names match exactly, including case, so "restart" is refused. No value is returned after Fail,
// so this relies on Fail not coming back.
LevelRepeatingType LevelSystemSettingsLoader::ParseRepeating(const engine::JsonNode& node) {
  std::string name = node.AsString();
  if (name == "Restart") return LevelRepeatingType::Restart;
  if (name == "Last") return LevelRepeatingType::Last;
  if (name == "Random") return LevelRepeatingType::Random;
  node.Fail(fmt::format("unknown LevelRepeatingType \"{}\"", name));
}

LevelNumRepeatingType LevelSystemSettingsLoader::ParseNumRepeating(const engine::JsonNode& node) {
  std::string name = node.AsString();
  if (name == "Restart") return LevelNumRepeatingType::Restart;
  if (name == "Count") return LevelNumRepeatingType::Count;
  node.Fail(fmt::format("unknown LevelNumRepeatingType \"{}\"", name));
}

void LevelSystemSettingsLoader::Register(engine::AssetLoader& loader) {
  loader.RegisterConfig<Settings>(&LevelSystemSettingsLoader::Parse);
}

// Registers the parser before asking for the config, so callers need no separate Register call. A
// failed load passes the loader's own error on to the caller.
engine::AssetResult<Settings> LevelSystemSettingsLoader::Load(engine::AssetLoader& loader, const std::string& key) {
  Register(loader);
  auto loaded = loader.LoadConfig<Settings>(key);
  if (!loaded.Ok()) return engine::AssetResult<Settings>::Failure(loaded.Error);
  return engine::AssetResult<Settings>::Success(**loaded.Value);
}
