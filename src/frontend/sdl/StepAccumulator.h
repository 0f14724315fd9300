#pragma once
// Turns the wall clock into whole fixed steps of the game. Real time is banked and
// paid out a step at a time, so the game always advances by the same step whatever
// the display's rate; the bank is capped, so after a stall (a dragged window, a
// debugger) the game skips the lost time instead of racing through it.
//
//   StepAccumulator clock(1.f / 60, 0.25f);
//   for (int i = clock.Add(realSeconds); i > 0; --i) game.Step(clock.Step());
namespace frontend {

class StepAccumulator {
 public:
  StepAccumulator(float step, float maxBacklog);

  // Banks `realSeconds` (negative counts as 0) and returns how many steps are due.
  int Add(double realSeconds);
  float Step() const { return _step; }
  double Backlog() const { return _backlog; }

 private:
  float _step;
  double _maxBacklog;
  double _backlog = 0;
};

}  // namespace frontend
