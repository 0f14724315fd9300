/*
 * Separates asking for an ad from learning how it went: the load and show requests return nothing,
 * and their outcome arrives through the events. A full-screen ad goes through load, ready check
 * and show, each with the same unit id. A banner is created first and then shown or hidden.
 */
#pragma once
// The operations and callbacks of an ad mediation SDK, as the mediation adapter
// uses them. Ads are addressed by ad unit id; every callback names its unit.
#include <string>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"

// Whether the consent dialog applies to this user (the SDK's three states).
enum class ConsentDialogState { Unknown = 0, Applies = 1, DoesNotApply = 2 };

struct SdkConfiguration {
  ConsentDialogState DialogState = ConsentDialogState::Unknown;
};

// Chosen when the banner is created; the interface has no call to move it afterwards.
enum class BannerPosition { BottomCenter, TopCenter };

class IMediationSdk : public engine::Object {
 public:
  virtual void SetSdkKey(const std::string& sdkKey) = 0;
  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool HasUserConsent() const = 0;
  virtual void SetHasUserConsent(bool hasConsent) = 0;
  virtual void ShowMediationDebugger() = 0;

  // Answered by the loaded or the load-failed event. In LocalAdNetwork one successful load pays
  // for one show, so the next ad needs another load.
  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void ShowInterstitial(const std::string& adUnitId) = 0;

  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

  // Comes before the colour and show calls for the same unit, since LocalAdNetwork ignores a
  // colour for a banner it has not created and refuses to show one.
  virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;

  // Carries the consent dialog state, which stays Unknown unless the implementation fills it in.
  engine::Event<const SdkConfiguration&> OnSdkInitializedEvent;

  engine::Event<const std::string&> OnInterstitialLoadedEvent;
  engine::Event<const std::string&> OnInterstitialLoadFailedEvent;
  engine::Event<const std::string&> OnInterstitialDisplayedEvent;
  engine::Event<const std::string&> OnInterstitialAdFailedToDisplayEvent;
  engine::Event<const std::string&> OnInterstitialHiddenEvent;
  engine::Event<const std::string&> OnInterstitialClickedEvent;

  engine::Event<const std::string&> OnRewardedAdLoadedEvent;
  engine::Event<const std::string&> OnRewardedAdLoadFailedEvent;
  engine::Event<const std::string&> OnRewardedAdDisplayedEvent;
  engine::Event<const std::string&> OnRewardedAdFailedToDisplayEvent;
  engine::Event<const std::string&> OnRewardedAdHiddenEvent;
  engine::Event<const std::string&> OnRewardedAdClickedEvent;
  // Separate from the hidden event, because a video closed early is hidden without a reward.
  // LocalAdNetwork raises this one first, so a listener to the hidden event can already know
  // whether the reward was earned.
  engine::Event<const std::string&> OnRewardedAdReceivedRewardEvent;

  engine::Event<const std::string&> OnBannerAdLoadedEvent;
  engine::Event<const std::string&> OnBannerAdLoadFailedEvent;
  engine::Event<const std::string&> OnBannerAdClickedEvent;
};
