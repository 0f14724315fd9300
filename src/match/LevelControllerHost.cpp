/*
 * Passes the live level object and the level news from the owning controller to host callers,
 * dropping the LevelInfo argument their handlers do not take.
 */
#include "match/LevelControllerHost.h"

#include "match/LevelController.h"

engine::GameObject* LevelControllerHost::CurrentLevelObject() const { return _owner.CurrentLevelObject().Get(); }

engine::Subscription LevelControllerHost::OnLevelChanged(std::function<void()> handler) {
  return _owner.LevelChanged.Subscribe([handler = std::move(handler)](LevelInfo&) { handler(); });
}

engine::Subscription LevelControllerHost::OnLevelDestroyed(std::function<void()> handler) {
  return _owner.LevelDestroyed.Subscribe(std::move(handler));
}
