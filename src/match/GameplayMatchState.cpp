/*
 * Passes the question on, so the tutorial counts as started too.
 */
#include "match/GameplayMatchState.h"

#include "match/GameplayController.h"

bool GameplayMatchState::IsGameStarted() const { return _controller.IsGameStarted(); }
