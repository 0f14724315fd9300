#pragma once
// The measured centre line of every path a send may take, measured on first use.
#include <memory>
#include <vector>

#include "bot/LevelQueries.h"
#include "bot/PathTrack.h"

namespace Quarnel::Bot::V3 {

class PathTrackCache {
 public:
  explicit PathTrackCache(const LevelQueries& queries);
  // Throws std::runtime_error when the level has no such path.
  const PathTrack& Get(int sourceId, int targetId);

 private:
  const LevelQueries& _queries;
  size_t _count;
  std::vector<std::unique_ptr<PathTrack>> _tracks;  // source * count + target
};

}  // namespace Quarnel::Bot::V3
