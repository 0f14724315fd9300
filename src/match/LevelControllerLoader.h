#pragma once
// Level loading as the match controller and the balance of forces see it. A separate
// object because LevelController is a component, and a component that also derived
// the interface would carry two engine Object bases.
#include "match/ILevelLoader.h"

class LevelController;

class LevelControllerLoader : public ILevelLoader {
 public:
  explicit LevelControllerLoader(LevelController& owner) : _owner(owner) {}

  engine::Ref<LevelInfo> CurrentLevel() const override;
  bool HasLoadedFirstLevel() const override;
  engine::Subscription OnLevelChanged(std::function<void(LevelInfo&)> handler) override;

 private:
  LevelController& _owner;  // this object is one of its members
};
