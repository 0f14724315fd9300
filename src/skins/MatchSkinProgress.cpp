/*
 * Forwards each progress question to the controller or the level system, whichever keeps the
 * number. The two are checked separately, so a missing one makes only its own answers fall back,
 * while HasMatch needs both.
 */
#include "skins/MatchSkinProgress.h"

#include "engine/Container.h"
#include "match/GameplayController.h"
#include "match/LevelSystem.h"

void MatchSkinProgress::Inject(engine::Container& container) {
  _gameplayController = container.Resolve<GameplayController>();
  _levelSystem = container.Resolve<LevelSystem>();
}

bool MatchSkinProgress::HasMatch() const { return _gameplayController && _levelSystem; }

int MatchSkinProgress::AbsoluteLevelNum() const {
  return _gameplayController ? _gameplayController->AbsoluteLevelNum() : FIRST_ABSOLUTE_LEVEL;
}

int MatchSkinProgress::CurrentStage() const { return _gameplayController ? _gameplayController->CurrentStage() : 0; }

int MatchSkinProgress::LevelNum() const { return _levelSystem ? _levelSystem->LevelNum() : 0; }
