#pragma once
// A catalogue of one level that never moves: announcing and advancing do nothing.
#include "match/ILevelCatalogue.h"

class NullLevelCatalogue : public ILevelCatalogue {
 public:
  void LoadLast() override {}
  void IncreaseLevelNum() override {}
  int RawLevelNum() const override { return 0; }
  int LoopNum() const override { return 1; }
};
