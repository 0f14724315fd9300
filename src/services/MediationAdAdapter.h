#pragma once
// The adapter that serves ads through the mediation SDK: it keeps one interstitial
// and one rewarded video loaded (reloading after every show, retrying a failed load
// after 2, 4, 8 ... seconds of game clock), shows the banner at the bottom, turns
// the SDK's callbacks into the five of the adapter contract and exposes consent to
// the privacy screen. When the SDK is up it starts the attribution SDK.
#include <functional>
#include <vector>

#include "engine/Event.h"
#include "services/AdAdapter.h"
#include "services/IMediationSdk.h"
#include "services/MediationSettings.h"

class MediationAdAdapter : public engine::ComponentT<MediationAdAdapter, AdAdapter> {
 public:
  MediationAdAdapter() { SetHooks(engine::HOOK_UPDATE); }
  MediationAdAdapter(const MediationAdAdapter& other);

  // The SDK and what runs when it is up (the attribution start), before Initialize.
  void Setup(IMediationSdk& sdk, const MediationSettings& settings, std::function<void()> launchAttribution = {});

  bool ShowInterstitial(FlagCallback successCallback, Callback failCallback, Callback completionCallback,
                        Callback videoStartedCallback, const Segment& segment) override;
  bool ShowRewardedVideo(Callback successCallback, Callback dismissCallback, Callback failCallback,
                         Callback completionCallback, Callback videoStartedCallback, const Segment& segment) override;
  bool ShowBanner(Callback bannerLoaded, Callback bannerLoadFailed, Callback bannerClicked,
                  const Segment& segment) override;
  bool HideBanner() override;
  void Initialize(Callback initCallback) override;
  void Update() override;

  engine::Event<ConsentDialogState> Initialized;
  bool IsInitialized() const { return _isInitialized; }
  bool UserHasConsent() const;
  void SetHasUserConsent(bool isHas);

  // Seconds of game clock until the next retried load, or a negative number.
  float InterstitialRetryIn() const { return _interstitialRetryAt < 0 ? -1.f : _interstitialRetryAt - Now(); }
  float RewardedRetryIn() const { return _rewardedRetryAt < 0 ? -1.f : _rewardedRetryAt - Now(); }
  int InterstitialRetryAttempt() const { return _interstitialRetryAttempt; }
  int RewardedRetryAttempt() const { return _rewardedRetryAttempt; }

 private:
  void SubscribeInterstitials();
  void SubscribeRewarded();
  void SubscribeBanner();
  void OnSdkInitialized(const SdkConfiguration& configuration);
  void LoadInterstitial();
  void LoadRewarded();
  void OnInterstitialHidden();
  void OnInterstitialDisplayFailed();
  void OnInterstitialLoadFailed();
  void OnRewardedHidden();
  void OnRewardedDisplayFailed();
  void OnRewardedLoadFailed();
  void On(engine::Event<const std::string&>& event, const std::string& adUnitId, std::function<void()> handler);
  float Now() const;
  static float RetryDelay(int attempt);
  void Write(const std::string& message) const;

  engine::Ref<IMediationSdk> _sdk;
  std::function<void()> _launchAttribution;
  bool _isInitialized = false;
  std::string _sdkKey;
  std::string _interstitialAdUnitId, _rewardedAdUnitId, _bannerAdUnitId;
  engine::Color _bannerBackgroundColor{1, 1, 1, 1};
  bool _isDebugEnabled = false;
  int _interstitialRetryAttempt = 0;
  int _rewardedRetryAttempt = 0;
  float _interstitialRetryAt = -1;
  float _rewardedRetryAt = -1;
  Callback _successRewarded, _failRewarded, _completeRewarded, _dismissRewarded;
  bool _isRewarded = false;
  FlagCallback _successInterstitial;
  Callback _failInterstitial, _completeInterstitial;
  Callback _initCallback;
  Callback _videoStartedCallback;
  Callback _bannerLoaded, _bannerLoadFailed, _bannerClicked;
  std::vector<engine::Subscription> _subscriptions;
};
