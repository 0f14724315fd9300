#pragma once
#include "match/ILevelProgress.h"

// The match controller's level number, set by the test.
class FixedLevelProgress : public ILevelProgress {
 public:
  int AbsoluteLevelNum() const override { return Level; }
  int Level = 1;
};
