/*
 * Keeps a square table of tracks, one slot for each ordered pair of buildings, and fills a slot
 * when Get first needs it.
 */
#include "bot/PathTrackCache.h"

#include <stdexcept>

#include <fmt/format.h>

namespace Quarnel::Bot::V3 {

PathTrackCache::PathTrackCache(const LevelQueries& queries)
    : _queries(queries), _count(static_cast<size_t>(queries.BuildingCount())), _tracks(_count * _count) {}

const PathTrack& PathTrackCache::Get(int sourceId, int targetId) {
  const PathArray& path = _queries.GetPath(sourceId, targetId);
  if (!path) throw std::runtime_error(fmt::format("No path from building {0} to {1}", sourceId, targetId));
  // With 4 buildings, source 2 and target 3 give slot 11.
  std::unique_ptr<PathTrack>& track = _tracks[static_cast<size_t>(sourceId) * _count + static_cast<size_t>(targetId)];
  if (!track) track = std::make_unique<PathTrack>(PathTrack::CentreLine(*path));
  // The table never grows, so the reference lives as long as the cache.
  return *track;
}

}  // namespace Quarnel::Bot::V3
