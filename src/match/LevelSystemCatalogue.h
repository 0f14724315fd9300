#pragma once
// The level catalogue as the match controller sees it. A separate object because
// LevelSystem is a component, and a component that also derived the interface would
// carry two engine Object bases.
#include "match/ILevelCatalogue.h"

class LevelSystem;

class LevelSystemCatalogue : public ILevelCatalogue {
 public:
  explicit LevelSystemCatalogue(LevelSystem& owner) : _owner(owner) {}

  void LoadLast() override;
  void IncreaseLevelNum() override;
  int RawLevelNum() const override;
  int LoopNum() const override;

 private:
  LevelSystem& _owner;  // this object is one of its members
};
