#pragma once
// Soft currency earned while the app was away, at the offline upgrade's hourly rate and
// for at most `_rewardCapInHours`. Computed once when the component starts, from
// "last-launch"; the stored time is refreshed (and the store flushed) at that start and
// at every pause and resume. Paying out is the screen's job.
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/IWallClock.h"
#include "engine/Prefs.h"

class MetaController;

class OfflineEarning : public engine::ComponentT<OfflineEarning> {
 public:
  static constexpr const char* LAST_LAUNCH_PREFS = "last-launch";
  static constexpr int DEFAULT_REWARD_CAP_IN_HOURS = 12;

  struct Result {
    bool IsRewarded = false;
    int Reward = 0;
    engine::TimeSpan TimeDiff{0};
  };

  OfflineEarning() { SetHooks(0); }
  OfflineEarning(const OfflineEarning& other);

  void Inject(engine::Container& container) override;
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void SetRewardCapInHours(int hours) { _rewardCapInHours = hours; }

  engine::Event<> Rewarded;
  bool IsRewarded() const { return _result.IsRewarded; }
  int Reward() const { return _result.Reward; }
  engine::TimeSpan TimeDiff() const { return _result.TimeDiff; }

  // The worked rule, apart from the component: `rate` per hour over now - lastLaunch.
  static Result Compute(engine::DateTime lastLaunch, engine::DateTime now, float rate, int capInHours);

 private:
  void StoreNow();

  int _rewardCapInHours = DEFAULT_REWARD_CAP_IN_HOURS;
  engine::Ref<engine::Prefs> _prefs;
  engine::Ref<engine::IWallClock> _clock;
  engine::Ref<MetaController> _meta;
  engine::DateTime _lastLaunch;  // read at Awake, before any refresh
  Result _result;
  bool _computed = false;
};
