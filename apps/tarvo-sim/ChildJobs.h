#pragma once
// Runs copies of this program side by side, each playing its own share of a long run,
// and gathers what each printed. Each child is its own process with its own world, so
// a share plays exactly as it would alone.
#include <string>
#include <vector>

struct ChildOutput {
  std::string out;
  int exitCode = -1;  // -1: the child could not be started or was killed
};

// `argv` is the program and its arguments; child i gets "--shard i/count" appended.
std::vector<ChildOutput> RunShards(const std::vector<std::string>& argv, int count);
