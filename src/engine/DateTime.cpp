#include "engine/DateTime.h"

#include <fmt/format.h>

#include <algorithm>

#include <ctime>

namespace engine {
namespace {

constexpr uint64_t LOCAL_FLAG = uint64_t{1} << 63;
constexpr uint64_t UTC_FLAG = uint64_t{1} << 62;
constexpr uint64_t TICKS_MASK = UTC_FLAG - 1;
// Negative UTC ticks of a local time are stored shifted up by this much.
constexpr int64_t TICKS_CEILING = int64_t{1} << 62;

constexpr int64_t FloorDiv(int64_t value, int64_t divisor) {
  int64_t quotient = value / divisor;
  return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

int64_t UnixSecondsOf(int64_t ticks) {
  return FloorDiv(ticks - DateTime::UNIX_EPOCH_TICKS, DateTime::TICKS_PER_SECOND);
}

// The device zone's distance from UTC at a UTC moment, in seconds.
int64_t UtcOffsetAt(int64_t unixSeconds) {
  tzset();  // the player may have changed the zone while the game runs
  std::time_t moment = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (localtime_r(&moment, &local) == nullptr) return 0;
  return static_cast<int64_t>(timegm(&local)) - unixSeconds;
}

// Both conversions work on raw ticks: the stored form needs UTC ticks below zero.
int64_t LocalTicksFromUtc(int64_t utcTicks) {
  return utcTicks + UtcOffsetAt(UnixSecondsOf(utcTicks)) * DateTime::TICKS_PER_SECOND;
}

// The offset is looked up at the UTC moment, which is not known yet: a first guess
// from the local reading, then the offset at that guess.
int64_t UtcTicksFromLocal(int64_t localTicks) {
  int64_t localSeconds = UnixSecondsOf(localTicks);
  int64_t guess = localSeconds - UtcOffsetAt(localSeconds);
  int64_t offset = UtcOffsetAt(guess);
  return localTicks - offset * DateTime::TICKS_PER_SECOND;
}

bool InRange(int64_t ticks) { return ticks >= 0 && ticks <= DateTime::MAX_TICKS; }

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : DAYS[month - 1];
}

// Days from 0001-01-01 in the proleptic Gregorian calendar.
int64_t DaysBefore(int year, int month, int day) {
  int64_t y = year - 1;
  int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
  for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
  return days + day - 1;
}

bool ValidParts(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
  if (day < 1 || day > DaysInMonth(year, month)) return false;
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
  if (!ValidParts(year, month, day, hour, minute, second)) return DateTime(0, kind);
  int64_t seconds = DaysBefore(year, month, day) * 86'400 + hour * 3'600 + minute * 60 + second;
  return DateTime(seconds * TICKS_PER_SECOND, kind);
}

DateTime DateTime::UtcNow() {
  auto sinceEpoch = std::chrono::floor<TimeSpan>(std::chrono::system_clock::now().time_since_epoch());
  return DateTime(UNIX_EPOCH_TICKS + sinceEpoch.count(), DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::ToUniversalTime() const {
  if (_kind == DateTimeKind::Utc) return *this;
  return DateTime(UtcTicksFromLocal(_ticks), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (_kind == DateTimeKind::Local) return *this;
  return DateTime(LocalTicksFromUtc(_ticks), DateTimeKind::Local);
}

int64_t DateTime::ToBinary() const {
  if (_kind == DateTimeKind::Utc) return static_cast<int64_t>(static_cast<uint64_t>(_ticks) | UTC_FLAG);
  int64_t utcTicks = UtcTicksFromLocal(_ticks);
  if (utcTicks < 0) utcTicks += TICKS_CEILING;
  return static_cast<int64_t>(static_cast<uint64_t>(utcTicks) | LOCAL_FLAG);
}

std::optional<DateTime> DateTime::FromBinary(int64_t data) {
  uint64_t bits = static_cast<uint64_t>(data);
  auto ticks = static_cast<int64_t>(bits & TICKS_MASK);
  if ((bits & LOCAL_FLAG) == 0) {
    // Without flags the ticks are a plain wall-clock reading.
    if (!InRange(ticks)) return std::nullopt;
    return DateTime(ticks, (bits & UTC_FLAG) != 0 ? DateTimeKind::Utc : DateTimeKind::Local);
  }
  // Only a moment within a day before 0001-01-01 UTC can have been shifted up.
  if (ticks > TICKS_CEILING - TICKS_PER_DAY) ticks -= TICKS_CEILING;
  int64_t localTicks = LocalTicksFromUtc(ticks);
  if (!InRange(localTicks)) return std::nullopt;
  return DateTime(localTicks, DateTimeKind::Local);
}

// Days since 0001-01-01 to a civil date (proleptic Gregorian, 400-year cycles).
std::string DateTime::ToIsoString() const {
  int64_t days = _ticks / TICKS_PER_DAY;
  int64_t secondsOfDay = (_ticks % TICKS_PER_DAY) / TICKS_PER_SECOND;
  int year = 1;
  year += static_cast<int>(days / 146'097) * 400;
  days %= 146'097;
  int64_t centuries = std::min<int64_t>(days / 36'524, 3);
  year += static_cast<int>(centuries) * 100;
  days -= centuries * 36'524;
  year += static_cast<int>(days / 1'461) * 4;
  days %= 1'461;
  int64_t years = std::min<int64_t>(days / 365, 3);
  year += static_cast<int>(years);
  days -= years * 365;
  int month = 1;
  while (days >= DaysInMonth(year, month)) days -= DaysInMonth(year, month++);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, days + 1, secondsOfDay / 3600,
                     secondsOfDay / 60 % 60, secondsOfDay % 60);
}

}  // namespace engine
