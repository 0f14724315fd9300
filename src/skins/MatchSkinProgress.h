#pragma once
// The player's progress as the match controller and the level catalogue keep it.
// Without them (a scene that has no match) it answers the first stage of the first
// level.
#include "skins/ISkinProgress.h"

namespace engine {
class Container;
}
class GameplayController;
class LevelSystem;

class MatchSkinProgress : public ISkinProgress {
 public:
  static constexpr int FIRST_ABSOLUTE_LEVEL = 1;

  void Inject(engine::Container& container);
  bool HasMatch() const;

  int AbsoluteLevelNum() const override;
  int CurrentStage() const override;
  int LevelNum() const override;

 private:
  engine::Ref<GameplayController> _gameplayController;
  engine::Ref<LevelSystem> _levelSystem;
};
