#pragma once
// A long headless run split over child processes: each child plays every n-th piece of
// work in a world of its own and prints one JSON line per match; the parent gathers the
// lines and reports. The program supplies the launcher (processes are its business).
#include <functional>
#include <string>
#include <vector>

struct ShardOutput {
  std::string out;
  int exitCode = -1;
};

struct ShardedRun {
  int jobs = 1;         // child processes to split the work over; 1: play here
  int shardIndex = 0;   // in a child: the share to play
  int shardCount = 0;   // in a child: how many shares; 0 in the parent
  std::function<std::vector<ShardOutput>(int count)> launch;

  bool IsChild() const { return shardCount > 0; }
  bool Mine(size_t piece) const { return !IsChild() || static_cast<int>(piece % shardCount) == shardIndex; }
};

// "i/n" with 0 <= i < n; false (and `error` naming the option) otherwise.
bool ParseShard(const std::string& text, ShardedRun& run, std::string& error);
// Launches the children and returns their lines; false with `error` when one failed.
bool GatherShards(const ShardedRun& run, int count, std::vector<std::string>& lines, std::string& error);
