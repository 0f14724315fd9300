#pragma once
// Frame times over the last second of real time: frames per second and the shortest,
// mean and longest frame.
#include <deque>

namespace Quarnel::DebugTool {

class FrameStats {
 public:
  static constexpr double WINDOW_SECONDS = 1.0;

  // Frames of zero or negative length (a paused clock) are not counted.
  void Add(double seconds);
  int Frames() const { return static_cast<int>(_frames.size()); }
  double FramesPerSecond() const;
  double MinMilliseconds() const;
  double AverageMilliseconds() const;
  double MaxMilliseconds() const;
  // The newest frames last, for the graph.
  const std::deque<double>& Recent() const { return _frames; }

 private:
  std::deque<double> _frames;
  double _sum = 0;
};

}  // namespace Quarnel::DebugTool
