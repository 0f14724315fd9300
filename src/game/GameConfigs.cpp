/*
 * Gathers the results of several config loaders in one GameConfigs. A failed load adds its error
 * and leaves its field at the default while the rest go on, so one run can report several broken
 * files. GameWorld copies the errors and loads no further when Meta is empty.
 */
#include "game/GameConfigs.h"

#include "battle/EnviromentConfig.h"
#include "economy/CurrencyConfigLoader.h"
#include "economy/EconomyConfigLoader.h"
#include "economy/MetaConfigLoader.h"
#include "match/LevelSystemSettingsLoader.h"
#include "skins/SkinCatalogLoader.h"

namespace {

std::string ConfigFile(const std::string& contentDir, const char* name) {
  return contentDir + "/config/" + name;
}

// Calls store only on success, moving the value out of the result; a failure never reaches the
// target field.
template <typename T, typename Store>
void Take(ConfigResult<T> result, std::vector<std::string>& errors, Store store) {
  if (result.Ok()) store(std::move(*result.Value));
  else errors.push_back(result.Error);
}

}  // namespace

GameConfigs GameConfigs::Load(const std::string& contentDir, engine::AssetLoader& loader) {
  GameConfigs c;
  Take(CurrencyConfigLoader::LoadFile(ConfigFile(contentDir, "currencies.json")), c.Errors,
       [&](auto v) { c.Currencies = std::move(v); });
  Take(MetaConfigLoader::LoadFile(ConfigFile(contentDir, "meta_config.json")), c.Errors,
       [&](auto v) { c.Meta.emplace(std::move(v)); });
  // One file feeds two fields: if it fails, LoseMultiplier stays at 0.2 and Amounts as
  // default-built.
  Take(EconomyConfigLoader::LoadFile(ConfigFile(contentDir, "economy.json")), c.Errors, [&](auto v) {
    c.Amounts = Economy(v.EconomySettings);
    c.LoseMultiplier = v.LoseMultiplier;
  });
  Take(SkinCatalogLoader::LoadFile(ConfigFile(contentDir, "skins.json")), c.Errors,
       [&](auto v) { c.Skins = std::move(v); });
  auto levels = LevelSystemSettingsLoader::Load(loader);
  if (levels.Ok()) c.Levels = std::move(*levels.Value);
  else c.Errors.push_back(levels.Error);
  auto environment = EnviromentConfig::Load(loader);
  if (environment.Ok()) c.EnvironmentColor = *environment.Value;
  else c.Errors.push_back(environment.Error);
  return c;
}
