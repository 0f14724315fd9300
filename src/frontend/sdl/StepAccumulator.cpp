/*
 * Banks elapsed time up to a cap and pays it out in whole steps.
 */
#include "frontend/sdl/StepAccumulator.h"

#include <algorithm>

namespace frontend {

StepAccumulator::StepAccumulator(float step, float maxBacklog)
    : _step(step > 0 ? step : 1.f / 60.f), _maxBacklog(std::max<double>(maxBacklog, _step)) {}

int StepAccumulator::Add(double realSeconds) {
  _backlog = std::min(_backlog + std::max(realSeconds, 0.0), _maxBacklog);
  // Rounds down: steps of 0.25 and a bank of 0.6 give 2, leaving 0.1.
  int due = static_cast<int>(_backlog / _step);
  _backlog -= due * static_cast<double>(_step);
  return due;
}

}  // namespace frontend
