#pragma once
// No level loading: there is never a level.
#include "match/ILevelLoader.h"

class NullLevelLoader : public ILevelLoader {
 public:
  engine::Ref<LevelInfo> CurrentLevel() const override { return {}; }
  bool HasLoadedFirstLevel() const override { return false; }
  engine::Subscription OnLevelChanged(std::function<void(LevelInfo&)>) override { return {}; }
};
