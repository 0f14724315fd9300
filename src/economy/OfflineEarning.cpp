/*
 * Works out one reward for the time away and records when the app was last active. Awake reads the
 * stored time, Start computes from it and then refreshes the store, and later pauses only refresh
 * it.
 */
#include "economy/OfflineEarning.h"

#include <cmath>

#include "economy/MetaController.h"
#include "engine/Container.h"
#include "extensions/PrefsExtensions.h"

using Quarnel::Extensions::PrefsExtensions;

// Only the base and the cap are copied; the copy resolves its own services and computes its own
// result.
OfflineEarning::OfflineEarning(const OfflineEarning& other)
    : ComponentT(other), _rewardCapInHours(other._rewardCapInHours) {
  SetHooks(0);
}

void OfflineEarning::Inject(engine::Container& container) {
  _prefs = container.Resolve<engine::Prefs>();
  _clock = container.Resolve<engine::IWallClock>();
  _meta = container.Resolve<MetaController>();
}

// Read first thing, so a pause that comes before Start cannot overwrite it.
void OfflineEarning::Awake() {
  engine::DateTime now = _clock ? _clock->Now() : engine::DateTime::Now();
  _lastLaunch = _prefs ? PrefsExtensions::GetDateTime(*_prefs, LAST_LAUNCH_PREFS, now) : now;
  // With nothing stored, the first launch counts as zero time away.
  if (!_prefs || !_prefs->HasKey(LAST_LAUNCH_PREFS)) _lastLaunch = now;
}

void OfflineEarning::Start() {
  if (_computed) return;
  _computed = true;
  if (_meta && _clock) _result = Compute(_lastLaunch, _clock->Now(), _meta->GetOfflineEarning(), _rewardCapInHours);
  StoreNow();  // the launch counts as a resume
  if (_result.IsRewarded) Rewarded.Invoke();
}

void OfflineEarning::OnApplicationPause(bool) { StoreNow(); }

void OfflineEarning::StoreNow() {
  if (!_prefs || !_clock) return;
  PrefsExtensions::SetDateTime(*_prefs, LAST_LAUNCH_PREFS, _clock->Now());
  // Written out at once, since a paused app may be ended without further notice.
  _prefs->Flush();
}

// At 60 per hour, 20 hours away under a cap of 12 count as 43200 seconds and give 720.
OfflineEarning::Result OfflineEarning::Compute(engine::DateTime lastLaunch, engine::DateTime now, float rate,
                                               int capInHours) {
  engine::TimeSpan elapsed = now - lastLaunch;
  engine::TimeSpan cap = std::chrono::duration_cast<engine::TimeSpan>(std::chrono::hours(capInHours));
  if (elapsed > cap) elapsed = cap;
  double seconds = std::chrono::duration<double>(elapsed).count();
  float perSecond = rate / 60.f / 60.f;
  double amount = seconds * static_cast<double>(perSecond);
  Result result;
  // The test comes before rounding, so 0.9 earns nothing; NaN fails it too.
  if (!(amount >= 1)) return result;  // also a clock set back
  result.IsRewarded = true;
  result.Reward = static_cast<int>(std::nearbyint(static_cast<float>(amount)));
  result.TimeDiff = elapsed;
  return result;
}
