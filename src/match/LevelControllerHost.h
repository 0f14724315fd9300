#pragma once
// Level loading as fighters and spawners see it: the live level object they walk
// under, and the news when it is replaced or removed.
#include "battle/ILevelHost.h"

class LevelController;

class LevelControllerHost : public ILevelHost {
 public:
  explicit LevelControllerHost(LevelController& owner) : _owner(owner) {}

  engine::GameObject* CurrentLevelObject() const override;
  engine::Subscription OnLevelChanged(std::function<void()> handler) override;
  engine::Subscription OnLevelDestroyed(std::function<void()> handler) override;

 private:
  LevelController& _owner;  // this object is one of its members
};
