/*
 * Keeps the prompt's state in two places: preferences hold the answer, the version it was given
 * for, the last closing time and the saved counters, while a map built at construction holds the
 * live counters. TryRequest passes through the date, rated and counter checks to Request, which
 * opens the prompt without any check of its own. Rate and Close both end in RaiseClose, which
 * starts the next cooldown.
 */
#include "services/RateUs.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "extensions/PrefsExtensions.h"

namespace {
constexpr const char* SOURCE = "RateUs";
using Quarnel::Extensions::PrefsExtensions;

const char* Flag(bool value) { return value ? "True" : "False"; }
}  // namespace

RateUs::RateUs(const RateUsSettings& settings, Services services)
    : _estimateOnOpen(settings.EstimateOnOpen),
      _positiveEstimateBorder(settings.PositiveEstimateBorder),
      _isDebug(settings.IsDebug),
      _constraints(settings.Constraints),
      _cooldownBetweenShowingsInDays(settings.CooldownBetweenShowingsInDays),
      _showAgainAfterApplicationUpdate(settings.ShowAgainAfterApplicationUpdate),
      _storeUrl(settings.StoreUrl),
      _services(std::move(services)) {
  LoadConstraints();
}

void RateUs::Write(const std::string& message) const { engine::Log::Info(_isDebug, SOURCE, message); }

// Rows without EnablePrefs start from 0 in every run. If two rows share an id, the map keeps the
// later one, and its target then applies to both.
void RateUs::LoadConstraints() {
  for (const auto& row : _constraints) {
    int count = row.EnablePrefs ? _services.Prefs.GetInt(CONSTRAINT_PREFIX + row.Id, 0) : 0;
    Write(fmt::format("Loaded constraint: {0}. Amount {1}", row.Id, count));
    _constraintsLib[row.Id] = {count, row};
  }
}

// An unrated game passes. A rated one passes only if asking again after an update is enabled and
// the version differs: rated in 1.2 and running 1.3 gives true with the setting on, false with it
// off.
bool RateUs::CheckRated() const {
  bool rated = PrefsExtensions::GetBool(_services.Prefs, WAS_RATED_KEY, false);
  bool blocked = rated && !_showAgainAfterApplicationUpdate;
  bool sameVersion = _services.Prefs.GetString(VERSION_KEY, "") == _services.AppVersion;
  bool result = !rated || (!blocked && !sameVersion);
  Write(fmt::format("Was rated: {0}. Not updated: {1}. Result: {2}", Flag(blocked), Flag(sameVersion), Flag(result)));
  return result;
}

bool RateUs::CheckDate() const {
  engine::DateTime now = _services.Clock ? _services.Clock->Now() : engine::DateTime::Now();
  engine::DateTime last = PrefsExtensions::GetDateTime(_services.Prefs, LAST_TIMESTAMP_KEY);
  // Widened before multiplying, since a day's ticks times the day count would overflow an int.
  // With 3 days, a prompt closed on Monday at 10:00 may return from Thursday at 10:00.
  auto cooldown = engine::TimeSpan(static_cast<int64_t>(_cooldownBetweenShowingsInDays) * engine::DateTime::TICKS_PER_DAY);
  bool result = now - last >= cooldown;
  Write(fmt::format("Check date: Now: {0}, Last: {1}, Cooldown: {2}. Result: {3}", now.ToIsoString(),
                    last.ToIsoString(), _cooldownBetweenShowingsInDays, Flag(result)));
  return result;
}

bool RateUs::CheckConstrains() const {
  for (const auto& row : _constraints)
    if (!CheckConstraint(row.Id)) return false;
  return true;
}

bool RateUs::CheckConstraint(const std::string& id) const {
  auto it = _constraintsLib.find(id);
  if (it == _constraintsLib.end()) {
    Write("Check constraint " + id + ". Ok because constraint not found");
    return true;
  }
  bool result = it->second.first >= it->second.second.TargetAmount;
  Write(fmt::format("Check constraint {0}. Current: {1}. Target: {2}. Result {3}", id, it->second.first,
                    it->second.second.TargetAmount, Flag(result)));
  return result;
}

void RateUs::TryRequest(const std::string& placement) {
  Write("Try request with placement: " + placement);
  if (CheckDate() && CheckRated() && CheckConstrains()) Request(placement);
}

void RateUs::Request(const std::string& placement) {
  // The placement is kept until the answer, where it becomes the event's show_reason.
  _placement = placement;
  _isOpen = true;
  Requested.Invoke();
}

void RateUs::HandleConstraint(const std::string& id, int amount) {
  auto it = _constraintsLib.find(id);
  if (it == _constraintsLib.end()) {
    Write("Handle constraint " + id + " failed.");
    return;
  }
  int count = it->second.first + amount;
  if (it->second.second.EnablePrefs) _services.Prefs.SetInt(CONSTRAINT_PREFIX + id, count);
  Write(fmt::format("Handle constraint {0}. Current: {1}", id, count));
  it->second.first = count;
}

int RateUs::ConstraintCount(const std::string& id) const {
  auto it = _constraintsLib.find(id);
  return it == _constraintsLib.end() ? 0 : it->second.first;
}

void RateUs::Rate(int amount) {
  // The flag and the version are saved together because CheckRated reads them as a pair.
  PrefsExtensions::SetBool(_services.Prefs, WAS_RATED_KEY, true);
  _services.Prefs.SetString(VERSION_KEY, _services.AppVersion);
  Write(fmt::format("Rated with {0}", amount));
  SendRateEvent(amount);
  // The border itself counts as positive: with 4, ratings of 4 and 5 open the store and 3 only
  // closes the prompt.
  if (amount >= _positiveEstimateBorder) TransferToStore();
  RaiseClose();
}

// Closing without an answer is reported as 0 and leaves the rated flag alone, so the prompt can
// return after the cooldown.
void RateUs::Close() {
  SendRateEvent(0);
  RaiseClose();
}

void RateUs::SendRateEvent(int result) {
  if (_services.Analytics) _services.Analytics->Send(RATE_EVENT, {{"show_reason", _placement}, {"rate_result", result}});
}

// The timestamp and the open flag are updated before Closed fires, so a listener that calls
// TryRequest is judged against the new cooldown.
void RateUs::RaiseClose() {
  engine::DateTime now = _services.Clock ? _services.Clock->Now() : engine::DateTime::Now();
  PrefsExtensions::SetDateTime(_services.Prefs, LAST_TIMESTAMP_KEY, now);
  Write(fmt::format("Closed with timestamp: {0}", now.ToIsoString()));
  _isOpen = false;
  Closed.Invoke();
}

void RateUs::TransferToStore() {
  Write("Opening: " + _storeUrl);
  if (_storeUrl.empty() || !_services.Browser) {
    engine::Log::Warning(SOURCE, "Unable to open URL, invalid OS");
    return;
  }
  _services.Browser->OpenUrl(_storeUrl);
}
