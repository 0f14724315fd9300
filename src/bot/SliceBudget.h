#pragma once
// How many commands the next slice of a decision scores: about as many as take a
// quarter of a millisecond, judged by the slice before, so a slice stays short whatever
// one command costs (under a microsecond on a quiet map, a good part of a millisecond
// with contact on a crowded one). It decides only where the work is cut, never a score.
namespace Quarnel::Bot::V3 {

class SliceBudget {
 public:
  static constexpr int FIRST = 8;
  static constexpr int MAX = 1024;
  static constexpr double TARGET_MS = 0.25;

  int Commands() const { return _commands; }
  // The last slice of `Commands()` took this long: sets the next one.
  void Took(double milliseconds);

 private:
  int _commands = FIRST;
};

}  // namespace Quarnel::Bot::V3
