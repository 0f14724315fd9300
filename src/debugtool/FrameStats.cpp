/*
 * Keeps a sliding window of frame times with a running sum, so the rate and the mean need no walk
 * over the frames.
 */
#include "debugtool/FrameStats.h"

#include <algorithm>

namespace Quarnel::DebugTool {

void FrameStats::Add(double seconds) {
  // Written as a negation so that NaN is turned away too.
  if (!(seconds > 0)) return;
  _frames.push_back(seconds);
  _sum += seconds;
  // Keep the newest frames that fit in the window (always at least one).
  while (_frames.size() > 1 && _sum - _frames.front() >= WINDOW_SECONDS) {
    // Four frames of 0.4 s sum to 1.6; dropping one leaves 1.2, and dropping another would leave
    // 0.8, so three stay.
    _sum -= _frames.front();
    _frames.pop_front();
  }
}

double FrameStats::FramesPerSecond() const { return _sum > 0 ? static_cast<double>(_frames.size()) / _sum : 0; }

double FrameStats::MinMilliseconds() const {
  return _frames.empty() ? 0 : *std::min_element(_frames.begin(), _frames.end()) * 1000;
}

double FrameStats::AverageMilliseconds() const {
  return _frames.empty() ? 0 : _sum / static_cast<double>(_frames.size()) * 1000;
}

double FrameStats::MaxMilliseconds() const {
  return _frames.empty() ? 0 : *std::max_element(_frames.begin(), _frames.end()) * 1000;
}

}  // namespace Quarnel::DebugTool
