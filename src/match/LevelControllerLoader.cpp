/*
 * Answers level loading queries from the owning controller; the first-level query is false while
 * the owner has no scene, since that state is looked up by scene.
 */
#include "match/LevelControllerLoader.h"

#include "engine/Scene.h"
#include "match/LevelController.h"

engine::Ref<LevelInfo> LevelControllerLoader::CurrentLevel() const { return _owner.CurrentLevel(); }

bool LevelControllerLoader::HasLoadedFirstLevel() const {
  return _owner.scene() && LevelController::IsFirstLoaded(*_owner.scene());
}

engine::Subscription LevelControllerLoader::OnLevelChanged(std::function<void(LevelInfo&)> handler) {
  return _owner.LevelChanged.Subscribe(std::move(handler));
}
