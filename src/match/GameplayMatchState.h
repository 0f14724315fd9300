#pragma once
// The match controller as the battle sees it. A separate object because the
// controller is a component, and a component that also derived the interface would
// carry two engine Object bases.
#include "battle/IMatchState.h"

class GameplayController;

class GameplayMatchState : public IMatchState {
 public:
  explicit GameplayMatchState(const GameplayController& controller) : _controller(controller) {}
  bool IsGameStarted() const override;

 private:
  const GameplayController& _controller;  // the owner; this object is one of its members
};
