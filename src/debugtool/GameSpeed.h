#pragma once
// The match's speed as a developer control: 1 is normal, 0 stands still, 4 is four
// fixed steps a frame (the player's x2 setting is the same pace, engine/GamePace.h).
#include "debugtool/DebugToolBehaviour.h"
#include "engine/GamePace.h"
#include "extensions/DebugMarked.h"

namespace Quarnel::DebugTool {

class GameSpeed : public engine::ComponentT<GameSpeed, DebugToolBehaviour>, public DebugMarked<GameSpeed> {
 public:
  static constexpr float MAX_SPEED = engine::GamePace::MAX_SPEED;

  GameSpeed() { SetHooks(0); }
  GameSpeed(const GameSpeed& other) : ComponentT(other) { SetHooks(0); }

  void SetSpeed(float speed);
  // The control starts at the pace the player's setting chose, rather than undoing it.
  float Speed() const;

  static DebugMarkList MarkedMembers() {
    return {DebugMark::Property(DT_MEMBER(SetSpeed), &GameSpeed::Speed, DTRange("Game speed", 1, 0, MAX_SPEED, true))};
  }
  void ReadFields(engine::TemplateFieldReader&) {}
};

}  // namespace Quarnel::DebugTool
