/*
 * Loads the debug tool's settings from a JSON config: Load registers Parse with the asset loader,
 * then has the loader read the key as a DebugToolSettings.
 */
#include "debugtool/DebugToolSettings.h"

#include "engine/AssetLoader.h"
#include "engine/TemplateFieldReader.h"

namespace Quarnel::DebugTool {

namespace {

DebugToolSettings Parse(const engine::JsonNode& root, engine::TemplateBuildContext& context) {
  DebugToolSettings settings;
  engine::TemplateFieldReader reader(root, context);
  reader.Field("_include", settings.Include).Field("_scene", settings.Scene).Field("_botDebugger", settings.BotDebugger);
  // The bot debugger may be left out, but an included tool without a scene is refused.
  if (settings.Include && !settings.Scene.IsValid()) root.Fail("\"_scene\" is needed when \"_include\" is true");
  reader.RejectUnknown();
  return settings;
}

}  // namespace

engine::AssetResult<DebugToolSettings> DebugToolSettings::Load(engine::AssetLoader& loader, const std::string& key) {
  using Result = engine::AssetResult<DebugToolSettings>;
  // Asked before the load, so a missing file succeeds with Include false, while a failed load is
  // passed on as a failure.
  if (!loader.Exists(key)) return Result::Success(DebugToolSettings{});
  loader.RegisterConfig<DebugToolSettings>(&Parse);
  auto loaded = loader.LoadConfig<DebugToolSettings>(key);
  if (!loaded.Ok()) return Result::Failure(loaded.Error);
  return Result::Success(**loaded.Value);
}

}  // namespace Quarnel::DebugTool
