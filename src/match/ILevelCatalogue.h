#pragma once
// What the match controller needs from the level catalogue.
#include "engine/Ref.h"

class ILevelCatalogue : public engine::Object {
 public:
  // Announce the level at the saved catalogue index, so it is built again.
  virtual void LoadLast() = 0;
  // Move on to the next catalogue level and save.
  virtual void IncreaseLevelNum() = 0;
  virtual int RawLevelNum() const = 0;
  virtual int LoopNum() const = 0;
};
