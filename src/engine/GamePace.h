#pragma once
// How the game's frames turn into fixed steps: held (the match paused) or at a speed.
// Speed is whole fixed steps, never a longer step: at 2 a frame runs two steps, so a
// match ends exactly as at 1, only in half the frames. A fractional speed banks the
// remainder (0.5: a step every other frame; a frame without a step is a held one, so
// the screens still answer). One per scene: Of(scene).
//
//   auto& pace = engine::GamePace::Of(scene);
//   pace.SetSpeed(2);
//   for (int i = pace.StepsDue(matchRunning); i > 0; --i) scene.Step(dt);
namespace engine {

class Scene;

class GamePace {
 public:
  static constexpr float MAX_SPEED = 4;

  static GamePace& Of(Scene& scene);

  // Clamped to 0..MAX_SPEED; anything not a number counts as 1.
  void SetSpeed(float speed);
  float Speed() const { return _speed; }

  void SetHeld(bool held) { _held = held; }
  bool IsHeld() const { return _held; }

  // Steps the coming frame takes: none while held; one outside a match (the speed is
  // the match's); the banked speed during one.
  int StepsDue(bool matchRunning);

 private:
  float _speed = 1;
  double _bank = 0;
  bool _held = false;
};

}  // namespace engine
