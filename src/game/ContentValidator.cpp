#include "game/ContentValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "battle/Building.h"
#include "battle/EnviromentConfig.h"
#include "bot/BotLadderLoader.h"
#include "bot/BotPresetV3Loader.h"
#include "economy/CurrencyConfigLoader.h"
#include "economy/EconomyConfigLoader.h"
#include "economy/MetaConfigLoader.h"
#include "engine/AssetLoader.h"
#include "engine/ComponentRegistry.h"
#include "engine/JsonText.h"
#include "extensions/TransformExtensions.h"
#include "game/GameComponents.h"
#include "match/LevelInfo.h"
#include "match/LevelSystemSettingsLoader.h"
#include "match/SpawnPoint.h"
#include "match/Stage.h"
#include "services/ServicesConfig.h"
#include "skins/RewardRuleLoader.h"
#include "skins/SkinCatalogLoader.h"
#include "debugtool/DebugToolSettings.h"

namespace fs = std::filesystem;

namespace {

// The JSON path of an object inside its template: the chain of "children" indices.
std::string JsonPathOf(const engine::GameObject& object) {
  std::string path;
  for (const engine::GameObject* g = &object; g->parent(); g = g->parent()) {
    const auto& siblings = g->parent()->children();
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == g; });
    path = fmt::format("/children/{}", it - siblings.begin()) + path;
  }
  return path.empty() ? "/" : path;
}

std::string Where(const std::string& file, const engine::GameObject& object) {
  return fmt::format("{}: {}", file, JsonPathOf(object));
}

engine::Ref<Building> SpawnBuilding(const SpawnPoint& spawn) {
  return spawn.gameObject().GetComponentInChildren<Building>();
}

void CheckSpawns(const Stage& stage, const std::string& file, std::vector<std::string>& errors) {
  int players = 0, bots = 0;
  for (auto& spawn : stage.gameObject().GetComponentsInChildren<SpawnPoint>()) {
    const auto& object = spawn->gameObject();
    if (!SpawnBuilding(*spawn))
      errors.push_back(fmt::format("{}: spawn point '{}' has no building", Where(file, object), object.name()));
    if (spawn->Type() == SpawnPoint::SpawnType::Player && ++players == 2)
      errors.push_back(fmt::format("{}: second Player spawn point '{}'", Where(file, object), object.name()));
    if (spawn->Type() == SpawnPoint::SpawnType::Bot && ++bots == 8)
      errors.push_back(fmt::format("{}: bot spawn point '{}' is one more than the seven bot sides",
                                   Where(file, object), object.name()));
  }
  const auto& object = stage.gameObject();
  if (players == 0)
    errors.push_back(fmt::format("{}: stage '{}' has no Player spawn point", Where(file, object), object.name()));
  if (bots == 0)
    errors.push_back(fmt::format("{}: stage '{}' has no bot spawn point", Where(file, object), object.name()));
}

void CheckSpacing(const Stage& stage, const std::string& file, std::vector<std::string>& errors) {
  auto buildings = stage.gameObject().GetComponentsInChildren<Building>();
  for (size_t i = 0; i < buildings.size(); ++i)
    for (size_t j = i + 1; j < buildings.size(); ++j) {
      auto& a = buildings[i]->transform();
      auto& b = buildings[j]->transform();
      float distance = engine::Vec2::Distance(a.position().xy(), b.position().xy());
      float needed = a.lossyScale().x + b.lossyScale().x;
      if (distance < needed)
        errors.push_back(fmt::format("{}: building '{}' is {:.2f} from '{}', closer than their scales allow ({:.2f})",
                                     Where(file, buildings[j]->gameObject()), buildings[j]->gameObject().name(),
                                     distance, buildings[i]->gameObject().name(), needed));
    }
}

bool IsTemplateFile(const nlohmann::json& json) {
  return json.is_object() && (json.contains("components") || json.contains("children"));
}

}  // namespace

std::vector<std::string> ContentValidator::CheckLevel(const engine::GameObject& level, const std::string& file) {
  std::vector<std::string> errors;
  auto& root = const_cast<engine::GameObject&>(level);
  auto* holder = Quarnel::Extensions::TransformExtensions::FindDeepChild(root.transform(), LevelInfo::LEVEL_HOLDER_NAME);
  if (!holder) {
    errors.push_back(fmt::format("{}: /: no \"{}\" node", file, LevelInfo::LEVEL_HOLDER_NAME));
    return errors;
  }
  auto stages = holder->gameObject().GetComponentsInChildren<Stage>();
  if (stages.empty()) errors.push_back(fmt::format("{}: {}: no stage", file, JsonPathOf(holder->gameObject())));
  for (auto& stage : stages) {
    CheckSpawns(*stage, file, errors);
    CheckSpacing(*stage, file, errors);
  }
  return errors;
}

bool ContentValidator::ValidateConfig(const std::string& file, const std::string& key, engine::AssetLoader& loader,
                                      ContentReport& report) {
  fs::path path(key);
  auto name = path.filename().string();
  auto take = [&](const auto& result) {
    if (!result.Ok()) report.Errors.push_back(result.Error);
    if constexpr (requires { result.Warnings; })
      report.Warnings.insert(report.Warnings.end(), result.Warnings.begin(), result.Warnings.end());
    return true;
  };
  if (name == "currencies.json") return take(CurrencyConfigLoader::LoadFile(file));
  if (name == "meta_config.json") return take(MetaConfigLoader::LoadFile(file));
  if (name == "economy.json") return take(EconomyConfigLoader::LoadFile(file));
  if (name == "skins.json") return take(SkinCatalogLoader::LoadFile(file));
  if (name == "levels.json") return take(LevelSystemSettingsLoader::Load(loader, key));
  if (name == "environment.json") return take(EnviromentConfig::Load(loader, key));
  if (name == "ladder.json") return take(BotLadderLoader::LoadFile(file));
  if (name == "reward_rules.json") return take(RewardRuleLoader::LoadFile(file));
  if (name == "debugtool.json") return take(Quarnel::DebugTool::DebugToolSettings::Load(loader, key));
  if (name == ServicesConfigLoader::FILE_NAME) {
    for (const auto& e : ServicesConfigLoader::LoadFile(file).Errors) report.Errors.push_back(e);
    return true;
  }
  if (path.parent_path().filename() == BotLadderLoader::PRESETS_FOLDER)
    return take(Quarnel::Bot::V3::BotPresetV3Loader::LoadFile(file));
  return false;
}

void ContentValidator::ValidateFile(const std::string& file, const std::string& contentDir,
                                    engine::AssetLoader& loader, ContentReport& report) {
  auto& errors = report.Errors;
  nlohmann::json json;
  try {
    json = engine::JsonText::ParseFile(file, file);
  } catch (const engine::AssetError& e) {
    errors.push_back(e.what());
    return;
  }
  std::string key = fs::relative(fs::absolute(file), fs::absolute(contentDir)).generic_string();
  if (!IsTemplateFile(json)) {
    if (!ValidateConfig(file, key, loader, report))
      errors.push_back(fmt::format("{}: neither a template (no \"components\" or \"children\") nor a config file the "
                                   "game reads (currencies, meta_config, economy, skins, levels, environment, ladder, "
                                   "bot presets, reward_rules, debugtool, services)",
                                   file));
    return;
  }
  auto built = loader.LoadTemplate(key);
  if (!built.Ok()) {
    errors.push_back(built.Error);
    return;
  }
  if ((*built.Value)->GetComponent<LevelInfo>())
    for (auto& e : CheckLevel(**built.Value, loader.FileName(key))) errors.push_back(e);
}

// Every .json file under a folder (or the file itself); unreadable folders are errors.
void ContentValidator::CollectFiles(const std::string& path, std::vector<std::string>& files,
                                    std::vector<std::string>& errors) {
  std::error_code code;
  if (fs::is_directory(path, code)) {
    size_t before = files.size();
    fs::recursive_directory_iterator it(path, code), end;
    for (; !code && it != end; it.increment(code))
      if (it->is_regular_file(code) && it->path().extension() == ".json") files.push_back(it->path().string());
    if (code) errors.push_back(fmt::format("{}: cannot read the folder: {}", path, code.message()));
    else if (files.size() == before) errors.push_back(fmt::format("{}: no .json files in the folder", path));
  } else if (fs::exists(path, code)) {
    files.push_back(path);
  } else {
    errors.push_back(fmt::format("{}: no such file or folder", path));
  }
}

std::vector<std::string> ContentValidator::ValidatePaths(const std::vector<std::string>& paths,
                                                         const std::string& contentDir) {
  return Validate(paths, contentDir).Errors;
}

ContentReport ContentValidator::Validate(const std::vector<std::string>& paths, const std::string& contentDir) {
  engine::ComponentRegistry registry;
  RegisterAllComponents(registry);
  engine::AssetLoader loader(registry, contentDir);
  ContentReport report;
  std::vector<std::string> files;
  for (const auto& p : paths) CollectFiles(p, files, report.Errors);
  // The services cannot do without their settings: a missing file is an error too.
  std::error_code code;
  for (const auto& p : paths)
    if (fs::is_directory(p, code) && fs::equivalent(p, contentDir, code) &&
        !fs::exists(fs::path(contentDir) / "config" / ServicesConfigLoader::FILE_NAME, code))
      report.Errors.push_back(fmt::format("{}/config/{}: missing (the ad, rating and privacy settings)", contentDir,
                                          ServicesConfigLoader::FILE_NAME));
  std::sort(files.begin(), files.end());
  for (const auto& f : files) ValidateFile(f, contentDir, loader, report);
  return report;
}
