/*
 * Gathers the JSON files under the given paths and checks each one by its shape: templates are
 * built through the asset loader, other files go to the config loader that matches their name. A
 * template whose root carries LevelInfo is also held to the level rules, stage by stage. Problems
 * are collected in one report instead of stopping the run, so one pass shows the faults of many
 * files.
 */
#include "game/ContentValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "battle/Building.h"
#include "battle/EnviromentConfig.h"
#include "economy/CurrencyConfigLoader.h"
#include "economy/EconomyConfigLoader.h"
#include "economy/MetaConfigLoader.h"
#include "engine/AssetLoader.h"
#include "engine/ComponentRegistry.h"
#include "extensions/TransformExtensions.h"
#include "game/GameComponents.h"
#include "match/LevelInfo.h"
#include "match/LevelSystemSettingsLoader.h"
#include "match/SpawnPoint.h"
#include "match/Stage.h"
#include "services/ServicesConfig.h"
#include "skins/SkinCatalogLoader.h"

namespace fs = std::filesystem;

namespace {

// The JSON path of an object inside its template: the chain of "children" indices.
std::string JsonPathOf(const engine::GameObject& object) {
  // Built from the leaf upwards, so each step is put in front: child 0 of the root's child 2 gives
  // "/children/2/children/0". The root has no parent, skips the loop and becomes "/".
  std::string path;
  for (const engine::GameObject* g = &object; g->parent(); g = g->parent()) {
    const auto& siblings = g->parent()->children();
    // Siblings are matched by address, because names may repeat.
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

// Counts are kept per stage, so a level with several stages needs a Player spawn and a bot spawn
// in each.
void CheckSpawns(const Stage& stage, const std::string& file, std::vector<std::string>& errors) {
  int players = 0, bots = 0;
  for (auto& spawn : stage.gameObject().GetComponentsInChildren<SpawnPoint>()) {
    const auto& object = spawn->gameObject();
    if (!SpawnBuilding(*spawn))
      errors.push_back(fmt::format("{}: spawn point '{}' has no building", Where(file, object), object.name()));
    // The counter moves only when the type matches, because && stops early. Testing for exactly 2
    // reports the surplus once per stage: a third Player spawn adds no further error.
    if (spawn->Type() == SpawnPoint::SpawnType::Player && ++players == 2)
      errors.push_back(fmt::format("{}: second Player spawn point '{}'", Where(file, object), object.name()));
    // The same scheme for bots: seven pass, the eighth is reported, a ninth stays silent.
    if (spawn->Type() == SpawnPoint::SpawnType::Bot && ++bots == 8)
      errors.push_back(fmt::format("{}: bot spawn point '{}' is one more than the seven bot sides",
                                   Where(file, object), object.name()));
  }
  const auto& object = stage.gameObject();
  // Absence can be known only after the loop, and with no spawn to point at, the error names the
  // stage.
  if (players == 0)
    errors.push_back(fmt::format("{}: stage '{}' has no Player spawn point", Where(file, object), object.name()));
  if (bots == 0)
    errors.push_back(fmt::format("{}: stage '{}' has no bot spawn point", Where(file, object), object.name()));
}

void CheckSpacing(const Stage& stage, const std::string& file, std::vector<std::string>& errors) {
  auto buildings = stage.gameObject().GetComponentsInChildren<Building>();
  // Starting j after i visits each pair once and never compares a building with itself. The error
  // is placed on the later building of the pair.
  for (size_t i = 0; i < buildings.size(); ++i)
    for (size_t j = i + 1; j < buildings.size(); ++j) {
      auto& a = buildings[i]->transform();
      auto& b = buildings[j]->transform();
      // Distance is taken in the xy plane, so a difference in depth does not separate two
      // buildings.
      float distance = engine::Vec2::Distance(a.position().xy(), b.position().xy());
      // World scales are used, so scaled parents count. Scales of 1 and 1.5 need 2.5: a distance
      // of 2.4 is reported, exactly 2.5 passes.
      float needed = a.lossyScale().x + b.lossyScale().x;
      if (distance < needed)
        errors.push_back(fmt::format("{}: building '{}' is {:.2f} from '{}', closer than their scales allow ({:.2f})",
                                     Where(file, buildings[j]->gameObject()), buildings[j]->gameObject().name(),
                                     distance, buildings[i]->gameObject().name(), needed));
    }
}

// Either key is enough. Arrays, and objects with neither key, are treated as configs.
bool IsTemplateFile(const nlohmann::json& json) {
  return json.is_object() && (json.contains("components") || json.contains("children"));
}

}  // namespace

std::vector<std::string> ContentValidator::CheckLevel(const engine::GameObject& level, const std::string& file) {
  std::vector<std::string> errors;
  // The cast is there because FindDeepChild is given the root's transform from a mutable object;
  // the checks themselves only read the tree.
  auto& root = const_cast<engine::GameObject&>(level);
  auto* holder = Quarnel::Extensions::TransformExtensions::FindDeepChild(root.transform(), LevelInfo::LEVEL_HOLDER_NAME);
  // Stages are looked for under the holder alone, so without it the remaining rules have nothing
  // to work on.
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

// The choice rests on the file name alone, whatever folder the file is in. An unknown name adds
// nothing to the report.
void ContentValidator::ValidateConfig(const std::string& file, const std::string& key, ContentReport& report) {
  auto name = fs::path(key).filename().string();
  // Generic because each loader returns its own result type; they need only share Ok, Error and
  // Warnings. Warnings are kept even when loading failed.
  auto take = [&](const auto& result) {
    if (!result.Ok()) report.Errors.push_back(result.Error);
    report.Warnings.insert(report.Warnings.end(), result.Warnings.begin(), result.Warnings.end());
  };
  if (name == "currencies.json") take(CurrencyConfigLoader::LoadFile(file));
  else if (name == "meta_config.json") take(MetaConfigLoader::LoadFile(file));
  else if (name == "economy.json") take(EconomyConfigLoader::LoadFile(file));
  else if (name == "skins.json") take(SkinCatalogLoader::LoadFile(file));
  else if (name == ServicesConfigLoader::FILE_NAME)
    for (const auto& e : ServicesConfigLoader::LoadFile(file).Errors) report.Errors.push_back(e);
  // Other files (screens, bot presets) are checked by the loaders that read them.
}

void ContentValidator::ValidateFile(const std::string& file, const std::string& contentDir,
                                    engine::AssetLoader& loader, ContentReport& report) {
  auto& errors = report.Errors;
  std::ifstream in(file);
  // With exceptions turned off, a parse failure yields a discarded value, so one bad file does not
  // end the run. An empty file counts as malformed too.
  nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded()) {
    errors.push_back(fmt::format("{}: malformed JSON", file));
    return;
  }
  // The loader addresses assets by their path from the content root. Both sides are made absolute
  // first, so content/levels/a.json under content becomes levels/a.json wherever the program was
  // started.
  std::string key = fs::relative(fs::absolute(file), fs::absolute(contentDir)).generic_string();
  if (!IsTemplateFile(json)) {
    if (fs::path(key).filename() == "levels.json") {
      auto levels = LevelSystemSettingsLoader::Load(loader, key);
      if (!levels.Ok()) errors.push_back(levels.Error);
    } else if (fs::path(key).filename() == "environment.json") {
      auto environment = EnviromentConfig::Load(loader, key);
      if (!environment.Ok()) errors.push_back(environment.Error);
    } else {
      ValidateConfig(file, key, report);
    }
    return;
  }
  // Loading builds the whole object tree, so errors the loader finds in components surface here,
  // before any level rule runs.
  auto built = loader.LoadTemplate(key);
  if (!built.Ok()) {
    errors.push_back(built.Error);
    return;
  }
  // The rules apply only when LevelInfo sits on the template's root; other templates are done once
  // they build.
  if ((*built.Value)->GetComponent<LevelInfo>())
    for (auto& e : CheckLevel(**built.Value, loader.FileName(key))) errors.push_back(e);
}

// Warnings are dropped, so an empty result does not mean that there were none.
std::vector<std::string> ContentValidator::ValidatePaths(const std::vector<std::string>& paths,
                                                         const std::string& contentDir) {
  return Validate(paths, contentDir).Errors;
}

ContentReport ContentValidator::Validate(const std::vector<std::string>& paths, const std::string& contentDir) {
  engine::ComponentRegistry registry;
  // Components must be registered before the loader builds its first template from this registry.
  RegisterAllComponents(registry);
  engine::AssetLoader loader(registry, contentDir);
  ContentReport report;
  auto& errors = report.Errors;
  std::vector<std::string> files;
  for (const auto& p : paths) {
    // A folder is searched recursively for .json files only, while a file named directly is taken
    // whatever its extension. A path that does not exist becomes an error and the others are still
    // checked.
    if (fs::is_directory(p)) {
      for (auto& entry : fs::recursive_directory_iterator(p))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path().string());
    } else if (fs::exists(p)) {
      files.push_back(p);
    } else {
      errors.push_back(fmt::format("{}: no such file or folder", p));
    }
  }
  // The services cannot do without their settings: a missing file is an error too.
  for (const auto& p : paths)
    if (fs::is_directory(p) && fs::equivalent(p, contentDir) &&
        !fs::exists(fs::path(contentDir) / "config" / ServicesConfigLoader::FILE_NAME))
      errors.push_back(fmt::format("{}/config/{}: missing (the ad, rating and privacy settings)", contentDir,
                                   ServicesConfigLoader::FILE_NAME));
  // Sorting keeps the order of the report independent of how the file system lists its entries. A
  // file reached through two paths is checked twice.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) ValidateFile(f, contentDir, loader, report);
  return report;
}
