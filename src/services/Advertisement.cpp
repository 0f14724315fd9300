/*
 * Picks one ad adapter at start and sends every ad request through it. Interstitials first pass
 * the level, request count and cooldown gates, while rewarded videos go straight to the adapter.
 * The adapter's callbacks drive the rest: they send analytics, track the ad on screen through
 * Started and Ended, and then call the caller back. They capture this object, so it must outlive
 * any callback still pending.
 */
#include "services/Advertisement.h"

#include <fmt/format.h>

#include "engine/Log.h"

namespace {
constexpr const char* SOURCE = "Advertisement";
constexpr const char* INTERSTITIAL = "interstitial";
constexpr const char* REWARDED = "rewarded";
constexpr const char* BANNER = "banner";

// Callers may leave callbacks out, and invoking an empty std::function throws.
void Call(const IAdvertisement::Callback& callback) {
  if (callback) callback();
}
}  // namespace

Advertisement::Advertisement(const AdvertisementSettings& settings, std::vector<Adapters> adapters,
                             const engine::Time& clock, engine::Ref<IAnalytics> analytics,
                             engine::Ref<engine::IReachability> reachability)
    : _adapters(std::move(adapters)),
      _startShowingAfterLevel(settings.StartShowingAfterLevel),
      _showAfterClicks(settings.ShowAfterClicks),
      _cooldownAfterShowingAnyAd(settings.CooldownAfterShowingAnyAd),
      _enableEmptyAdapter(settings.EnableEmptyAdapter),
      _isForceSetupAdapter(settings.IsForceSetupAdapter),
      _forceSetupAdapter(settings.ForceSetupAdapter),
      _clock(clock),
      _analytics(std::move(analytics)),
      _reachability(std::move(reachability)) {}

bool Advertisement::Start() {
  // Initialize uses the adapter without a null check, so it runs only after Load has found one. If
  // Load fails, later video requests take their no-adapter path.
  if (!Load()) return false;
  Initialize();
  return true;
}

bool Advertisement::Load() {
  for (const auto& row : _adapters) {
    // The first usable row of a type wins. A row with a null adapter is not stored, so a later row
    // of the same type can still fill the place.
    if (_adsAdapters.count(row.Type))
      engine::Log::Error(SOURCE, fmt::format("adapter type {} is listed twice; the first one is used",
                                             AdvTypeName(row.Type)));
    else if (row.Adapter) _adsAdapters[row.Type] = row.Adapter;
  }
  // Enabling the empty adapter overrides a forced type, which in turn overrides Mediation.
  AdvType chosen = _enableEmptyAdapter ? AdvType::Empty : (_isForceSetupAdapter ? _forceSetupAdapter : AdvType::Mediation);
  auto it = _adsAdapters.find(chosen);
  if (it == _adsAdapters.end()) {
    engine::Log::Error(SOURCE, fmt::format("no adapter of type {}: no ads can be served", AdvTypeName(chosen)));
    return false;
  }
  _currentAdapter = it->second;
  return true;
}

void Advertisement::Initialize() {
  engine::Ref<AdAdapter> adapter = _currentAdapter;
  // The flag turns true only when the adapter reports back, which may be in a later frame, so a
  // successful Start does not yet mean IsInitialized.
  adapter->Initialize([this] { _isInitialized = true; });
}

float Advertisement::Now() const { return _clock.time; }

void Advertisement::TryShowInterstitial(Callback act, const std::string& placement, int levelNum) {
  // With the values 2 and 3, level 2 is always skipped, and level 3 gets past this gate once three
  // requests have been counted. Skips on early levels count as well. The caller's act still runs,
  // so the game's flow goes on.
  if (_startShowingAfterLevel >= levelNum || _interstitialRequestsCount < _showAfterClicks) {
    ++_interstitialRequestsCount;
    Call(act);
    return;
  }
  // With a cooldown of 30 and a last ad at 100, a request at 129 is skipped and one at 130 goes
  // ahead. The count is left alone, so the next request is held up only by the cooldown. The
  // timestamp starts at 0, so the cooldown also covers the clock's first seconds.
  if (Now() - _lastInterstitialShowingTimestamp < _cooldownAfterShowingAnyAd) {
    Call(act);
    return;
  }
  // The count and timestamp are reset only through the success callback, whether the ad was
  // watched or canceled. After a failure both stay as they were, and the next request may try
  // again.
  ShowInterstitialAd(
      [this](bool) {
        _interstitialRequestsCount = 0;
        _lastInterstitialShowingTimestamp = Now();
      },
      nullptr, std::move(act), placement);
}

void Advertisement::ShowInterstitialAd(AdAdapter::FlagCallback successCallback, Callback failCallback,
                                       Callback completionCallback, const std::string& placement) {
  // Without an adapter nobody else would answer the caller, so both the fail and completion
  // callbacks are called here.
  if (!_currentAdapter) {
    SendAdEvent(AVAILABLE_EVENT, INTERSTITIAL, placement, "not_available");
    engine::Log::Error(SOURCE, "Can't show interstitial ad");
    Call(failCallback);
    Call(completionCallback);
    return;
  }
  // Callbacks may run before this call returns, so the start and watch events can reach analytics
  // ahead of the availability event sent below.
  bool shown = _currentAdapter->ShowInterstitial(
      [this, placement, successCallback](bool watched) {
        SendAdEvent(WATCH_EVENT, INTERSTITIAL, placement, watched ? "watched" : "canceled");
        // The ad is recorded before the caller hears of it, so Shown() already includes it by
        // then.
        Ended(watched ? "watched" : "canceled");
        if (successCallback) successCallback(watched);
      },
      [this, failCallback] {
        Ended("failed");
        Call(failCallback);
      },
      std::move(completionCallback),
      [this, placement] {
        SendAdEvent(STARTED_EVENT, INTERSTITIAL, placement, "start");
        Started(INTERSTITIAL, placement);
      },
      std::nullopt);
  // A refusal is only reported here; the fail and completion callbacks were handed to the adapter,
  // and calling them is left to it.
  if (shown) {
    SendAdEvent(AVAILABLE_EVENT, INTERSTITIAL, placement, "success");
  } else {
    SendAdEvent(AVAILABLE_EVENT, INTERSTITIAL, placement, "not_available");
    engine::Log::Error(SOURCE, "Can't show interstitial ad");
  }
}

void Advertisement::ShowRewardedVideo(Callback successCallback, Callback failCallback, Callback completionCallback,
                                      const std::string& placement) {
  if (!_currentAdapter) {
    SendAdEvent(AVAILABLE_EVENT, REWARDED, placement, "not_available");
    engine::Log::Error(SOURCE, "Cant show rewarded ad");
    Call(failCallback);
    Call(completionCallback);
    return;
  }
  bool shown = _currentAdapter->ShowRewardedVideo(
      [this, placement, successCallback] {
        SendAdEvent(WATCH_EVENT, REWARDED, placement, "watched");
        Ended("watched");
        // A rewarded video watched to the end also starts the interstitial cooldown, but leaves
        // the request count unchanged. A canceled one does neither.
        _lastInterstitialShowingTimestamp = Now();
        Call(successCallback);
      },
      [this, placement, failCallback] {
        // For the caller a dismissed video counts as a failure. Analytics tells them apart:
        // dismissal sends a "canceled" watch event, while a failed ad sends none.
        SendAdEvent(WATCH_EVENT, REWARDED, placement, "canceled");
        Ended("canceled");
        Call(failCallback);
      },
      [this, failCallback] {
        Ended("failed");
        Call(failCallback);
      },
      std::move(completionCallback),
      [this, placement] {
        SendAdEvent(STARTED_EVENT, REWARDED, placement, "start");
        Started(REWARDED, placement);
      },
      std::nullopt);
  if (shown) {
    SendAdEvent(AVAILABLE_EVENT, REWARDED, placement, "success");
  } else {
    SendAdEvent(AVAILABLE_EVENT, REWARDED, placement, "not_available");
    engine::Log::Error(SOURCE, "Cant show rewarded ad");
  }
}

void Advertisement::ShowBanner(const std::string& placement) {
  // The old banner is taken down first, so at most one is held at a time.
  if (_currentBannerAd) _currentBannerAd->HideBanner();
  _currentBannerAd = _currentAdapter;
  if (_currentBannerAd)
    _currentBannerAd->ShowBanner([this] { SendAdEvent(WATCH_EVENT, BANNER, _bannerPlacement, "watched"); }, nullptr,
                                 nullptr, std::nullopt);
  _bannerPlacement = placement;
}

void Advertisement::HideBanner() {
  if (_currentBannerAd) _currentBannerAd->HideBanner();
  // Clearing the reference makes HasBanner false and a repeated HideBanner harmless.
  _currentBannerAd.Reset();
}

void Advertisement::SendAdEvent(const char* eventName, const char* adType, const std::string& placement,
                                const char* result) {
  if (!_analytics) return;
  // Without a reachability service the connection is reported as false.
  bool connection = _reachability && _reachability->IsReachable();
  _analytics->Send(eventName, {{"ad_type", std::string(adType)},
                               {"placement", placement},
                               {"result", std::string(result)},
                               {"connection", connection}});
}

void Advertisement::Started(const char* adType, const std::string& placement) {
  // The result stays empty until Ended fills it in and moves the record to the list of shown ads.
  _showing = ShownAd{adType, placement, ""};
}

// Only an ad that was on screen is recorded; a request that found none is not.
void Advertisement::Ended(const char* result) {
  if (!_showing) return;
  _showing->Result = result;
  _shown.push_back(*_showing);
  _showing.reset();
}
