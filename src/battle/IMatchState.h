#pragma once
// What the battle needs to know about the match: whether one is running.
// The match controller implements it; growth and the like act only while it is true.
#include "engine/Ref.h"

class IMatchState : public engine::Object {
 public:
  virtual bool IsGameStarted() const = 0;
};
