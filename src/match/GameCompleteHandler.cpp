/*
 * Checks the force balance every frame of a running, non-tutorial match and raises "Win" or "Lose"
 * through the dispatcher. It keeps no record of having raised one, so the event repeats each frame
 * until IsMatchRunning turns false or the condition ends.
 */
#include "match/GameCompleteHandler.h"

#include "engine/Container.h"
#include "engine/EventUIDispatcher.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "match/ForcesBalance.h"
#include "match/GameplayController.h"

void GameCompleteHandler::Inject(engine::Container& container) {
  _forcesBalance = container.Resolve<ForcesBalance>();
  _gameplayController = container.Resolve<GameplayController>();
  _dispatcher = container.Resolve<EventUIDispatcher>();
  if (!_forcesBalance) engine::Log::Warning(TypeName(), "No ForcesBalance in the container");
  if (!_gameplayController) engine::Log::Warning(TypeName(), "No GameplayController in the container");
  if (!_dispatcher) engine::Log::Warning(TypeName(), "No EventUIDispatcher in the container");
}

void GameCompleteHandler::Update() {
  // Also guards the _forcesBalance calls below against a null reference.
  if (!IsMatchRunning()) return;
  CheckDeveloperKeys();
  // No re-check in between: when both hold in one frame, "Win" goes out, then "Lose".
  if (!_forcesBalance->IsAnyBotAlive()) Win();
  // Losing the last building is not yet a defeat: units still on the move keep the human side
  // alive.
  if (!_forcesBalance->IsFirstAlive()) Lose();
}

bool GameCompleteHandler::IsMatchRunning() const {
  return _forcesBalance && _gameplayController && _gameplayController->IsGameStarted() &&
         !_gameplayController->IsTutorial();
}

void GameCompleteHandler::CheckDeveloperKeys() {
  const engine::Input& input = scene()->input();
  if (input.GetKeyDown(WIN_KEY)) Win();
  if (input.GetKeyDown(LOSE_KEY)) Lose();
}

void GameCompleteHandler::Win() { Raise("Win"); }

void GameCompleteHandler::Lose() { Raise("Lose"); }

void GameCompleteHandler::Raise(const char* eventString) {
  // Without a dispatcher the result is dropped; Inject has already logged the warning.
  if (_dispatcher) _dispatcher->Raise(eventString);
}
