/*
 * Due tops the queue up to the lead and advances the frame count, so the blocks it returns count
 * as queued at once.
 */
#include "engine/AudioBlockSchedule.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioBlockSchedule::AudioBlockSchedule(int sampleRate, int blockFrames, double leadSeconds)
    : _sampleRate(std::max(sampleRate, 1)), _blockFrames(std::max(blockFrames, 1)), _lead(std::max(leadSeconds, 0.0)) {}

double AudioBlockSchedule::End() const { return _origin + static_cast<double>(_frames) / _sampleRate; }

std::vector<double> AudioBlockSchedule::Due(double now) {
  std::vector<double> starts;
  if (!std::isfinite(now) || now < 0) return starts;
  if (!_started || End() <= now) {
    if (_started) ++_gaps;
    _started = true;
    _origin = now + START_DELAY_SECONDS;
    _frames = 0;
  }
  // With 0.1 s blocks and a 0.25 s lead, a first call at 1.0 returns 1.02, 1.12 and 1.22.
  while (End() < now + _lead) {
    starts.push_back(End());
    _frames += _blockFrames;
    ++_blocks;
  }
  return starts;
}

}  // namespace engine
