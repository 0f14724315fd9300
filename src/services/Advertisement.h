#pragma once
// The one scene service through which the game asks for ads: interstitials between
// screens (level threshold, request count, cooldown on the game clock), rewarded
// videos, one banner. It forwards requests to the current adapter, reports every
// outcome to analytics and calls the caller back.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/IReachability.h"
#include "engine/Time.h"
#include "match/AnalyticEvents.h"
#include "match/IAdvertisement.h"
#include "match/IAnalytics.h"
#include "services/AdAdapter.h"
#include "services/AdvType.h"
#include "services/AdvertisementSettings.h"

// One row of the adapter list.
struct Adapters {
  engine::Ref<AdAdapter> Adapter;
  AdvType Type = AdvType::Empty;
};

// What the headless runner reports of the ads the player saw.
struct ShownAd {
  std::string Type;  // "interstitial" or "rewarded"
  std::string Placement;
  std::string Result;  // "watched", "canceled" or "failed"
};

class Advertisement : public IAdvertisement {
 public:
  static constexpr const char* AVAILABLE_EVENT = AnalyticEvents::VIDEO_ADS_AVAILABLE;
  static constexpr const char* STARTED_EVENT = AnalyticEvents::VIDEO_ADS_STARTED;
  static constexpr const char* WATCH_EVENT = AnalyticEvents::VIDEO_ADS_WATCH;

  // `clock` is the scene's game clock; analytics and reachability may be absent.
  Advertisement(const AdvertisementSettings& settings, std::vector<Adapters> adapters, const engine::Time& clock,
                engine::Ref<IAnalytics> analytics, engine::Ref<engine::IReachability> reachability);
  // Chooses the adapter and starts it; false when the list lacks the chosen type.
  bool Start();

  void TryShowInterstitial(Callback act, const std::string& placement, int levelNum) override;
  void ShowRewardedVideo(Callback successCallback, Callback failCallback, Callback completionCallback,
                         const std::string& inGamePlacement) override;
  void ShowBanner(const std::string& inGamePlacement) override;
  void HideBanner() override;
  bool IsInitialized() const override { return _isInitialized; }

  engine::Ref<AdAdapter> CurrentAdapter() const { return _currentAdapter; }
  int InterstitialRequestsCount() const { return _interstitialRequestsCount; }
  bool HasBanner() const { return static_cast<bool>(_currentBannerAd); }
  // The ad on screen now, and every ad shown so far.
  const std::optional<ShownAd>& Showing() const { return _showing; }
  const std::vector<ShownAd>& Shown() const { return _shown; }

 private:
  bool Load();
  void Initialize();
  void ShowInterstitialAd(AdAdapter::FlagCallback successCallback, Callback failCallback, Callback completionCallback,
                          const std::string& placement);
  void SendAdEvent(const char* eventName, const char* adType, const std::string& placement, const char* result);
  void Started(const char* adType, const std::string& placement);
  void Ended(const char* result);
  float Now() const;

  bool _isInitialized = false;
  std::vector<Adapters> _adapters;
  int _startShowingAfterLevel = 2;
  int _showAfterClicks = 3;
  float _cooldownAfterShowingAnyAd = 30;
  bool _enableEmptyAdapter = false;
  bool _isForceSetupAdapter = false;
  AdvType _forceSetupAdapter = AdvType::Empty;
  engine::Ref<AdAdapter> _currentBannerAd;
  std::string _bannerPlacement;
  int _interstitialRequestsCount = 0;
  float _lastInterstitialShowingTimestamp = 0;
  engine::Ref<AdAdapter> _currentAdapter;
  std::map<AdvType, engine::Ref<AdAdapter>> _adsAdapters;

  const engine::Time& _clock;
  engine::Ref<IAnalytics> _analytics;
  engine::Ref<engine::IReachability> _reachability;
  std::optional<ShownAd> _showing;
  std::vector<ShownAd> _shown;
};
