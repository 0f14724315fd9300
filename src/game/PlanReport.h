#pragma once
// The bot debugger in text: one side's planner snapshot taken now, every command
// generated and scored exactly as a decision would, and the decision it leads to.
// It changes nothing in the match: every random stream it draws from is put back.
#include "battle/PlayerType.h"
#include "game/StateReport.h"

class GameWorld;

class PlanReport {
 public:
  static OrderedJson Make(GameWorld& world, PlayerType side);
};
