/*
 * Ties the match's component types to the names templates use for them, and maps JSON fields onto
 * setters. RegisterMatchComponents gives the registry a type, its name and, where the type has
 * fields, a reader. Simple fields go straight to a setter through Apply. Fields that belong
 * together or need a check are first read into shared storage with Field, then passed on in a Then
 * callback.
 */
#include "match/MatchComponents.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/ComponentRegistry.h"
#include "match/ForcesBalance.h"
#include "match/GameCompleteHandler.h"
#include "match/GameLoader.h"
#include "match/GameplayController.h"
#include "match/LevelController.h"
#include "match/LevelInfo.h"
#include "match/LevelSystem.h"
#include "match/Stage.h"

using engine::Ref;
using engine::TemplateFieldReader;

namespace {

constexpr size_t MAX_TITLE_LENGTH = 32;

// Works for any type with SetCameraSettings and SetPreviewCamera; here LevelInfo and Stage. The
// settings go through the CameraSettings codec, so with Size 5 a WideSize of 4 passes, 5 is
// refused and 0 means none.
template <typename T>
void ReadCameraHolder(T& holder, TemplateFieldReader& reader) {
  reader.Apply<CameraSettings>("_cameraSettings", [&holder](const CameraSettings& s) { holder.SetCameraSettings(s); });
  reader.Apply<bool>("_previewCamera", [&holder](bool preview) { holder.SetPreviewCamera(preview); });
}

void ReadGameplayController(GameplayController& controller, TemplateFieldReader& reader) {
  reader.Apply<bool>("_isTutorial", [&controller](bool tutorial) { controller.SetIsTutorial(tutorial); });
  reader.Apply<float>("_startDelay", [&controller](float seconds) { controller.SetStartDelay(seconds); });
}

// "_levelList": {"asset": "../levels/levels.json"}, read by LevelSystemSettingsLoader
// (registered with the asset loader by the game assembly).
void ReadLevelSystem(LevelSystem& system, TemplateFieldReader& reader) {
  reader.Apply<std::shared_ptr<const LevelSystem::Settings>>(
      "_levelList", [&system](const std::shared_ptr<const LevelSystem::Settings>& list) {
        // A null list leaves the system with the settings it already had.
        if (list) system.Setup(*list);
      });
  reader.Apply<Ref<engine::TextLabel>>("_levelDebugText",
                                       [&system](Ref<engine::TextLabel> label) { system.SetLevelDebugText(label); });
}

struct DebugLevel {
  bool useOnly = false;
  engine::TemplatePtr level;
};

void ReadLevelController(LevelController& controller, TemplateFieldReader& reader) {
  // Held by shared_ptr because the callback below keeps a copy; a plain local would be gone if the
  // callback ran after this function returned.
  auto debug = std::make_shared<DebugLevel>();
  reader.Field("_useOnlyDebugLevel", debug->useOnly).Field("_debugLevel", debug->level);
  // Both values go over in one call, so the controller never gets the flag without its level.
  reader.Then([&controller, debug] { controller.SetDebugLevel(debug->useOnly, debug->level); });
}

// A level's title is shown to the player: one short line of printable text.
void ReadTitle(LevelInfo& level, TemplateFieldReader& reader) {
  auto title = std::make_shared<std::string>();
  reader.Field("_title", *title);
  // Control characters such as tab (9) and newline (10) fail, as does delete (127). An empty title
  // passes this test, so its length is checked separately.
  bool printable = std::all_of(title->begin(), title->end(), [](char c) { return c >= ' ' && c != 127; });
  // Checked only when the field is present: an absent title is still the empty string and would
  // fail the minimum of 1.
  if (reader.Node().Find("_title"))
    reader.Check("_title", !title->empty() && title->size() <= MAX_TITLE_LENGTH && printable,
                 "must be 1 to " + std::to_string(MAX_TITLE_LENGTH) + " printable characters");
  reader.Then([&level, title] { level.SetTitle(*title); });
}

}  // namespace

void RegisterMatchComponents(engine::ComponentRegistry& registry) {
  registry.Register<LevelInfo>("LevelInfo", [](LevelInfo& level, TemplateFieldReader& reader) {
    ReadCameraHolder(level, reader);
    reader.Apply<bool>("_cameraFollowsStage", [&level](bool follows) { level.SetCameraFollowsStage(follows); });
    ReadTitle(level, reader);
  });
  // Stage has no fields beyond the camera ones, so the shared reader serves as it is.
  registry.Register<Stage>("Stage", ReadCameraHolder<Stage>);
  registry.Register<SpawnPoint>("SpawnPoint", [](SpawnPoint& spawn, TemplateFieldReader& reader) {
    reader.Apply<SpawnPoint::SpawnType>("_spawnType", [&spawn](SpawnPoint::SpawnType type) { spawn.SetType(type); });
  });
  registry.Register<GameplayController>("GameplayController", ReadGameplayController);
  registry.Register<LevelSystem>("LevelSystem", ReadLevelSystem);
  registry.Register<LevelController>("LevelController", ReadLevelController);
  registry.Register<ForcesBalance>("ForcesBalance");
  registry.Register<GameCompleteHandler>("GameCompleteHandler");
  registry.Register<GameLoader>("GameLoader");
}
