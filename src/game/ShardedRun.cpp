/*
 * Reads the share a child process is to play and, in the parent, launches the children and joins
 * their printed lines, share after share.
 */
#include "game/ShardedRun.h"

#include <sstream>

bool ParseShard(const std::string& text, ShardedRun& run, std::string& error) {
  std::istringstream in(text);
  int index = -1, count = 0;
  char slash = 0;
  // The text must end with the count: "2/4" passes, "2/4x" leaves an x unread and is refused, as
  // is "4/4".
  if (!(in >> index >> slash >> count) || slash != '/' || !in.eof() || count < 1 || index < 0 || index >= count) {
    error = "--shard: expected i/n with 0 <= i < n, got \"" + text + "\"";
    return false;
  }
  run.shardIndex = index;
  run.shardCount = count;
  return true;
}

bool GatherShards(const ShardedRun& run, int count, std::vector<std::string>& lines, std::string& error) {
  auto outputs = run.launch(count);
  for (size_t i = 0; i < outputs.size(); ++i) {
    // Lines of the shares before the failed one stay in `lines`.
    if (outputs[i].exitCode != 0) {
      error = "share " + std::to_string(i) + "/" + std::to_string(count) + " failed (exit code " +
              std::to_string(outputs[i].exitCode) + ")";
      return false;
    }
    std::istringstream in(outputs[i].out);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) lines.push_back(line);
  }
  return true;
}
