/*
 * Moves a held time by hand and reads local timestamps in one strict 19-character form.
 */
#include "engine/FixedWallClock.h"

#include <cmath>
#include <cstdio>

namespace engine {

void FixedWallClock::Advance(double seconds) {
  // Rounds to the nearest tick, so 0.1 s gives 1,000,000; negative seconds move the clock back.
  auto ticks = static_cast<int64_t>(std::llround(seconds * static_cast<double>(DateTime::TICKS_PER_SECOND)));
  _now = _now + TimeSpan(ticks);
}

std::optional<DateTime> FixedWallClock::ParseLocal(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  int read = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail);
  // A seventh match means trailing text. The length test refuses short fields such as
  // "2026-1-2T3:4:5", which sscanf accepts.
  if (read != 6 || text.size() != 19) return std::nullopt;
  DateTime parsed = DateTime::FromParts(year, month, day, hour, minute, second, DateTimeKind::Local);
  // FromParts turns bad fields, such as month 13, into the minimum date, so that result counts
  // only when the text spells it.
  if (parsed == DateTime::MinValue() && text != "0001-01-01T00:00:00") return std::nullopt;
  return parsed;
}

}  // namespace engine
