#pragma once
// Where the player stands, as the side assignment reads it: bots look plain on the
// first levels, and the first bot of the first level wears a known colour.
#include "engine/Ref.h"

class ISkinProgress : public engine::Object {
 public:
  // Levels won so far plus one, over all catalogue loops.
  virtual int AbsoluteLevelNum() const = 0;
  // The stage of the current level about to be played, from 0.
  virtual int CurrentStage() const = 0;
  // The player-facing level count of the catalogue, from 0.
  virtual int LevelNum() const = 0;
};
