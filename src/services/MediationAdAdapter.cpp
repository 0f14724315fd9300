/*
 * Runs a request-and-event cycle on top of the SDK: a show call stores the caller's callbacks and
 * asks whether the unit is ready, and the SDK's later events pick which stored callbacks run.
 * Setup has to come before Initialize, which subscribes to each format's events before making its
 * first request. Hidden and failed-display events ask for the next ad at once, while a failed load
 * only sets a due time that Update polls. Interstitial and rewarded state is kept apart, except
 * for the single video-started callback they share.
 */
#include "services/MediationAdAdapter.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Scene.h"

namespace {
constexpr const char* SOURCE = "MediationAdAdapter";

const char* ConsentStateName(ConsentDialogState state) {
  switch (state) {
    case ConsentDialogState::Unknown: return "Unknown";
    case ConsentDialogState::Applies: return "Applies";
    case ConsentDialogState::DoesNotApply: return "DoesNotApply";
  }
  return "?";
}

void CallFlag(const AdAdapter::FlagCallback& callback, bool flag) {
  if (callback) callback(flag);
}
}  // namespace

// Copies the settings only: the SDK, the subscriptions, the pending callbacks and the retry times
// start at their defaults, so a copy needs its own Setup and Initialize. The update hook is set
// here as well because the default constructor does not run for a copy.
MediationAdAdapter::MediationAdAdapter(const MediationAdAdapter& other)
    : ComponentT(other),
      _sdkKey(other._sdkKey),
      _interstitialAdUnitId(other._interstitialAdUnitId),
      _rewardedAdUnitId(other._rewardedAdUnitId),
      _bannerAdUnitId(other._bannerAdUnitId),
      _bannerBackgroundColor(other._bannerBackgroundColor),
      _isDebugEnabled(other._isDebugEnabled) {
  SetHooks(engine::HOOK_UPDATE);
}

void MediationAdAdapter::Setup(IMediationSdk& sdk, const MediationSettings& settings,
                               std::function<void()> launchAttribution) {
  _sdk = &sdk;
  _sdkKey = settings.SdkKey;
  _interstitialAdUnitId = settings.InterstitialAdUnitId;
  _rewardedAdUnitId = settings.RewardedAdUnitId;
  _bannerAdUnitId = settings.BannerAdUnitId;
  _bannerBackgroundColor = settings.BannerBackgroundColor;
  _isDebugEnabled = settings.IsDebugEnabled;
  _launchAttribution = std::move(launchAttribution);
}

void MediationAdAdapter::Write(const std::string& message) const { engine::Log::Info(_isDebugEnabled, SOURCE, message); }

// The retry timers take both their due time and the comparison in Update from this clock; outside
// a scene it reads 0.
float MediationAdAdapter::Now() const { return scene() ? time().time : 0.f; }

float MediationAdAdapter::RetryDelay(int attempt) { return std::pow(2.f, static_cast<float>(attempt)); }

// Events of one ad unit only: the SDK's callbacks name the unit they are about.
void MediationAdAdapter::On(engine::Event<const std::string&>& event, const std::string& adUnitId,
                            std::function<void()> handler) {
  // The id and the handler are captured by value, so the lambda does not depend on the caller's
  // references once On has returned.
  _subscriptions.push_back(event.Subscribe([adUnitId, handler = std::move(handler)](const std::string& unit) {
    if (unit == adUnitId) handler();
  }));
}

// Call it once per adapter: each call adds a full set of subscriptions. The callback and the
// initialized subscription are in place before InitializeSdk, so an SDK that reports from inside
// that call is still heard. The first loads are requested straight away, without waiting for that
// report.
void MediationAdAdapter::Initialize(Callback initCallback) {
  if (!_sdk) {
    engine::Log::Error(SOURCE, "no mediation SDK: the adapter cannot start");
    return;
  }
  _initCallback = std::move(initCallback);
  _subscriptions.push_back(
      _sdk->OnSdkInitializedEvent.Subscribe([this](const SdkConfiguration& c) { OnSdkInitialized(c); }));
  _sdk->SetSdkKey(_sdkKey);
  _sdk->InitializeSdk();
  SubscribeInterstitials();
  LoadInterstitial();
  SubscribeRewarded();
  Write("Try to load Rewarded");
  LoadRewarded();
  SubscribeBanner();
  _sdk->CreateBanner(_bannerAdUnitId, BannerPosition::BottomCenter);
  _sdk->SetBannerBackgroundColor(_bannerAdUnitId, _bannerBackgroundColor);
  Write("Banner initialized");
}

void MediationAdAdapter::OnSdkInitialized(const SdkConfiguration& configuration) {
  engine::Log::Debug(SOURCE, fmt::format("SDK initialized, consent dialog state: {}",
                                         ConsentStateName(configuration.DialogState)));
  if (_launchAttribution) _launchAttribution();
  if (_isDebugEnabled) _sdk->ShowMediationDebugger();
  // Set before the callback and the event, so the code they run already sees IsInitialized as
  // true.
  _isInitialized = true;
  Call(_initCallback);
  Initialized.Invoke(configuration.DialogState);
}

bool MediationAdAdapter::UserHasConsent() const { return _sdk && _sdk->HasUserConsent(); }

void MediationAdAdapter::SetHasUserConsent(bool isHas) {
  Write(std::string("Set consent: ") + (isHas ? "True" : "False"));
  if (_sdk) _sdk->SetHasUserConsent(isHas);
}

void MediationAdAdapter::Update() {
  if (_interstitialRetryAt >= 0 && Now() >= _interstitialRetryAt) {
    // Back to idle (negative) before loading: if the SDK reports a failure during the load call,
    // the new due time must not be wiped.
    _interstitialRetryAt = -1;
    LoadInterstitial();
  }
  if (_rewardedRetryAt >= 0 && Now() >= _rewardedRetryAt) {
    _rewardedRetryAt = -1;
    LoadRewarded();
  }
}

void MediationAdAdapter::LoadInterstitial() { _sdk->LoadInterstitial(_interstitialAdUnitId); }
void MediationAdAdapter::LoadRewarded() { _sdk->LoadRewardedAd(_rewardedAdUnitId); }

// Interstitials.

void MediationAdAdapter::SubscribeInterstitials() {
  const std::string& id = _interstitialAdUnitId;
  On(_sdk->OnInterstitialLoadedEvent, id, [this] {
    Write("Interstitial loaded");
    // A successful load ends the backoff, so the next failure waits 2 seconds again.
    _interstitialRetryAttempt = 0;
  });
  On(_sdk->OnInterstitialLoadFailedEvent, id, [this] { OnInterstitialLoadFailed(); });
  On(_sdk->OnInterstitialDisplayedEvent, id, [this] {
    Write("Interstitial started");
    Call(_videoStartedCallback);
  });
  On(_sdk->OnInterstitialAdFailedToDisplayEvent, id, [this] { OnInterstitialDisplayFailed(); });
  On(_sdk->OnInterstitialHiddenEvent, id, [this] { OnInterstitialHidden(); });
  On(_sdk->OnInterstitialClickedEvent, id, [this] { Write("Interstitial clicked"); });
}

// The callbacks are stored before the SDK is asked to show, as its events may arrive during that
// call. True means the request was accepted, not that the ad appeared: a later display failure
// still reports through fail and completion. When nothing is ready, completion runs before fail,
// the reverse of a failed display.
bool MediationAdAdapter::ShowInterstitial(FlagCallback successCallback, Callback failCallback,
                                          Callback completionCallback, Callback videoStartedCallback, const Segment&) {
  _successInterstitial = std::move(successCallback);
  _failInterstitial = std::move(failCallback);
  _completeInterstitial = std::move(completionCallback);
  _videoStartedCallback = std::move(videoStartedCallback);
  if (_sdk && _sdk->IsInterstitialReady(_interstitialAdUnitId)) {
    _sdk->ShowInterstitial(_interstitialAdUnitId);
    Write("Interstitial is ready");
    return true;
  }
  // Taken out first: a callback may start the next request.
  Callback completion = std::move(_completeInterstitial), fail = std::move(_failInterstitial);
  Call(completion);
  Call(fail);
  Write("Interstitial is not ready");
  return false;
}

// A closed interstitial counts as a success, however long it was on screen. Fail is cleared
// because it can no longer apply to this request.
void MediationAdAdapter::OnInterstitialHidden() {
  FlagCallback success = std::move(_successInterstitial);
  Callback completion = std::move(_completeInterstitial);
  _failInterstitial = nullptr;
  CallFlag(success, true);
  Call(completion);
  LoadInterstitial();
}

void MediationAdAdapter::OnInterstitialDisplayFailed() {
  Callback fail = std::move(_failInterstitial), completion = std::move(_completeInterstitial);
  _successInterstitial = nullptr;
  Call(fail);
  Call(completion);
  LoadInterstitial();
}

void MediationAdAdapter::OnInterstitialLoadFailed() {
  Write("Interstitial failed to load");
  ++_interstitialRetryAttempt;
  // The attempt is raised first, so the exponent starts at 1: a first failure at game time 100
  // sets 102, and if that load fails at 102, attempt 2 sets 106.
  _interstitialRetryAt = Now() + RetryDelay(_interstitialRetryAttempt);
}

// Rewarded videos.

void MediationAdAdapter::SubscribeRewarded() {
  const std::string& id = _rewardedAdUnitId;
  On(_sdk->OnRewardedAdLoadedEvent, id, [this] {
    Write("Rewarded loaded");
    _rewardedRetryAttempt = 0;
  });
  On(_sdk->OnRewardedAdLoadFailedEvent, id, [this] { OnRewardedLoadFailed(); });
  On(_sdk->OnRewardedAdFailedToDisplayEvent, id, [this] { OnRewardedDisplayFailed(); });
  On(_sdk->OnRewardedAdDisplayedEvent, id, [this] {
    Write("Rewarded started");
    Call(_videoStartedCallback);
  });
  On(_sdk->OnRewardedAdClickedEvent, id, [this] { Write("Rewarded clicked"); });
  On(_sdk->OnRewardedAdHiddenEvent, id, [this] { OnRewardedHidden(); });
  On(_sdk->OnRewardedAdReceivedRewardEvent, id, [this] {
    Write("Rewarded Received Reward");
    // The reward only marks the request; success itself waits until the video is hidden. Fail is
    // dropped because a rewarded request can no longer end that way.
    _failRewarded = nullptr;
    _isRewarded = true;
  });
}

bool MediationAdAdapter::ShowRewardedVideo(Callback successCallback, Callback dismissCallback, Callback failCallback,
                                           Callback completionCallback, Callback videoStartedCallback,
                                           const Segment&) {
  _successRewarded = std::move(successCallback);
  _dismissRewarded = std::move(dismissCallback);
  _failRewarded = std::move(failCallback);
  _completeRewarded = std::move(completionCallback);
  _videoStartedCallback = std::move(videoStartedCallback);
  // Cleared for each request, or a reward from an earlier video would turn a dismissed one into a
  // success.
  _isRewarded = false;
  if (_sdk && _sdk->IsRewardedAdReady(_rewardedAdUnitId)) {
    _sdk->ShowRewardedAd(_rewardedAdUnitId);
    Write("Rewarded is ready");
    return true;
  }
  Write("Rewarded is not ready");
  Callback completion = std::move(_completeRewarded), fail = std::move(_failRewarded);
  _successRewarded = _dismissRewarded = nullptr;
  Call(completion);
  Call(fail);
  return false;
}

// Picks success or dismiss by whether the reward event came first: reward then hidden runs success
// and completion, hidden alone runs dismiss and completion. The outcome callbacks are cleared
// before any of them runs, so a request made from inside a callback keeps the ones it stores.
void MediationAdAdapter::OnRewardedHidden() {
  Write("Rewarded dismissed");
  Callback outcome = _isRewarded ? std::move(_successRewarded) : std::move(_dismissRewarded);
  Callback completion = std::move(_completeRewarded);
  _successRewarded = _dismissRewarded = _failRewarded = nullptr;
  Call(outcome);
  Call(completion);
  LoadRewarded();
}

// The display failed after the request was accepted: the caller hears fail before
// completion, so a screen waiting for either never hangs (see the notes).
void MediationAdAdapter::OnRewardedDisplayFailed() {
  Write("Failed to display Rewarded");
  Callback fail = std::move(_failRewarded), completion = std::move(_completeRewarded);
  _successRewarded = _dismissRewarded = nullptr;
  Call(fail);
  Call(completion);
  LoadRewarded();
}

void MediationAdAdapter::OnRewardedLoadFailed() {
  Write("Fail to load Rewarded");
  ++_rewardedRetryAttempt;
  _rewardedRetryAt = Now() + RetryDelay(_rewardedRetryAttempt);
}

// The banner.

void MediationAdAdapter::SubscribeBanner() {
  const std::string& id = _bannerAdUnitId;
  // The banner callbacks are called in place, not moved out, so they can fire again on later
  // banner events until the next ShowBanner replaces them.
  On(_sdk->OnBannerAdClickedEvent, id, [this] { Call(_bannerClicked); });
  On(_sdk->OnBannerAdLoadedEvent, id, [this] { Call(_bannerLoaded); });
  On(_sdk->OnBannerAdLoadFailedEvent, id, [this] { Call(_bannerLoadFailed); });
}

bool MediationAdAdapter::ShowBanner(Callback bannerLoaded, Callback bannerLoadFailed, Callback bannerClicked,
                                    const Segment&) {
  _bannerLoaded = std::move(bannerLoaded);
  _bannerLoadFailed = std::move(bannerLoadFailed);
  _bannerClicked = std::move(bannerClicked);
  if (_sdk) _sdk->ShowBanner(_bannerAdUnitId);
  return true;
}

bool MediationAdAdapter::HideBanner() {
  if (_sdk) _sdk->HideBanner(_bannerAdUnitId);
  return true;
}
