#pragma once
// A moment as the platform's date-time counts it: ticks of 100 ns since
// 0001-01-01 00:00:00, tagged as local wall-clock time or UTC. Local <-> UTC uses the
// device's time zone (its offset at that moment, daylight saving included).
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class DateTimeKind { Utc, Local };

// Differences between moments, in ticks.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

class DateTime {
 public:
  static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
  static constexpr int64_t TICKS_PER_DAY = 86'400 * TICKS_PER_SECOND;
  // 9999-12-31 23:59:59.9999999, the last representable tick.
  static constexpr int64_t MAX_TICKS = 3'652'059 * TICKS_PER_DAY - 1;
  // 1970-01-01 00:00:00.
  static constexpr int64_t UNIX_EPOCH_TICKS = 719'162 * TICKS_PER_DAY;

  // The minimum date.
  constexpr DateTime() = default;
  // Ticks outside [0, MAX_TICKS] are clamped.
  constexpr DateTime(int64_t ticks, DateTimeKind kind)
      : _ticks(ticks < 0 ? 0 : (ticks > MAX_TICKS ? MAX_TICKS : ticks)), _kind(kind) {}

  // A calendar date and time of day; fields out of range make the minimum date.
  static DateTime FromParts(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind);
  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime Now();
  static DateTime UtcNow();

  constexpr int64_t Ticks() const { return _ticks; }
  constexpr DateTimeKind Kind() const { return _kind; }
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;

  // The stored form: a local time keeps its moment as UTC ticks (plus 2^62 when that
  // would be negative) with the top bit set; a UTC time keeps its ticks with bit 62 set.
  int64_t ToBinary() const;
  // "2026-12-24T10:00:00" (whole seconds, no zone).
  std::string ToIsoString() const;
  // None when the encoded moment is outside the representable range.
  static std::optional<DateTime> FromBinary(int64_t data);

  // Like the platform, comparisons look at the ticks only, not at the kind.
  constexpr bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
  constexpr auto operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }
  TimeSpan operator-(const DateTime& other) const { return TimeSpan(_ticks - other._ticks); }
  DateTime operator+(TimeSpan span) const { return DateTime(_ticks + span.count(), _kind); }
  DateTime operator-(TimeSpan span) const { return DateTime(_ticks - span.count(), _kind); }

 private:
  int64_t _ticks = 0;
  DateTimeKind _kind = DateTimeKind::Utc;
};

}  // namespace engine
