#pragma once
// A group as the planner's simulator steps it: the model's fields in a flat record,
// the path measured once, and the group's place in the state's group list.
#include <algorithm>

#include "battle/PlayerType.h"
#include "bot/PathTrack.h"

namespace Quarnel::Bot::V3 {

struct SimulatedGroup {
  int Index = 0;  // position in the state's group list
  PlayerType Owner = PlayerType::Neutral;
  float Speed = 0;
  float Amount = 0;
  int Target = 0;
  int Source = 0;
  float TargetAmount = 0;
  float LastBurstTimestamp = 0;
  float CreationTimestamp = 0;
  float SegmentLen = 0;
  float BurstDelay = 0;
  float AccumulatedLen = 0;
  float MaxLen = 0;
  const PathTrack* Track = nullptr;  // owned by the simulator
  int Key = 0;  // its kind for the piece memo: the live group's index, or a send's path

  bool IsReachedEnd() const { return AccumulatedLen >= MaxLen; }
  void AccumPath(float path) { AccumulatedLen = std::min(AccumulatedLen + path, MaxLen); }
  GroupModel::TrainShape Shape() const { return {Amount, Speed, BurstDelay, SegmentLen, AccumulatedLen}; }
};

}  // namespace Quarnel::Bot::V3
