#pragma once
// The skin manager as level loading sees it: it picks every side's skins for the level
// about to be set up, before any building takes an owner.
#include "engine/Ref.h"

class ISkinSelector : public engine::Object {
 public:
  virtual void SelectSkins() = 0;
};
