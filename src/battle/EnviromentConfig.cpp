/*
 * Loads one colour from an optional JSON file: Load registers Parse for EnviromentSettings, lets
 * the loader run it and passes on just the colour or the loader's error.
 */
#include "battle/EnviromentConfig.h"

#include "engine/AssetLoader.h"
#include "engine/TemplateFieldReader.h"

namespace {

struct EnviromentSettings {
  engine::Color color = engine::Color::White();
};

EnviromentSettings Parse(const engine::JsonNode& root, engine::TemplateBuildContext& context) {
  EnviromentSettings settings;
  engine::TemplateFieldReader reader(root, context);
  reader.Field("_color", settings.color);
  const engine::Color& c = settings.color;
  auto unit = [](float v) { return v >= 0 && v <= 1; };
  // Both ends of the range pass; a NaN channel fails, since its comparisons are false.
  reader.Check("_color", unit(c.r) && unit(c.g) && unit(c.b) && unit(c.a), "channels run from 0 to 1");
  reader.RejectUnknown();
  return settings;
}

}  // namespace

engine::AssetResult<engine::Color> EnviromentConfig::Load(engine::AssetLoader& loader, const std::string& key) {
  using Result = engine::AssetResult<engine::Color>;
  // A missing file counts as success, while one that exists but does not load is a failure.
  if (!loader.Exists(key)) return Result::Success(engine::Color::White());
  loader.RegisterConfig<EnviromentSettings>(&Parse);
  auto loaded = loader.LoadConfig<EnviromentSettings>(key);
  if (!loaded.Ok()) return Result::Failure(loaded.Error);
  return Result::Success((*loaded.Value)->color);
}
