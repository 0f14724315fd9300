#pragma once
// Our own ad network on this machine, in the shape of a mediation SDK: it
// initializes, loads interstitials and rewarded videos by ad unit id with a
// latency, fills or fails them by its settings, "plays" a shown ad for its length
// and raises the SDK's callbacks. Nothing leaves the machine. Its randomness is
// its own stream, so ads never change a match. It runs on the time Tick is given
// (LocalAdNetworkClock hands it the scene's unscaled frame time).
//
// While an ad plays the game shows it as a full-screen card (AdCardView); a viewer
// ends it with Watch (to the end) or Close (before the end). With CloseEarly every
// ad is closed the moment its close button is offered.
#include <map>
#include <optional>
#include <random>
#include <string>

#include "engine/Prefs.h"
#include "services/IMediationSdk.h"
#include "services/LocalAdNetworkSettings.h"

enum class LocalAdKind { Interstitial, Rewarded };

struct LocalAdPlayback {
  LocalAdKind Kind = LocalAdKind::Interstitial;
  std::string AdUnitId;
  float Elapsed = 0;
  float Duration = 0;
  float CloseButtonAfter = 0;
  bool CloseOffered() const { return Elapsed >= CloseButtonAfter; }
  float Remaining() const { return Duration > Elapsed ? Duration - Elapsed : 0.f; }
};

class LocalAdNetwork : public IMediationSdk {
 public:
  // The network keeps the user's consent on the device, as an SDK does.
  static constexpr const char* CONSENT_KEY = "localads_has_user_consent";

  LocalAdNetwork(const LocalAdNetworkSettings& settings, engine::Prefs& prefs);
  const LocalAdNetworkSettings& Settings() const { return _settings; }

  void Tick(float seconds);

  // IMediationSdk
  void SetSdkKey(const std::string& sdkKey) override { _sdkKey = sdkKey; }
  void InitializeSdk() override;
  bool IsInitialized() const override { return _initialized; }
  bool HasUserConsent() const override;
  void SetHasUserConsent(bool hasConsent) override;
  void ShowMediationDebugger() override;
  void LoadInterstitial(const std::string& adUnitId) override { Load(adUnitId); }
  bool IsInterstitialReady(const std::string& adUnitId) const override { return IsReady(adUnitId); }
  void ShowInterstitial(const std::string& adUnitId) override { Show(LocalAdKind::Interstitial, adUnitId); }
  void LoadRewardedAd(const std::string& adUnitId) override { Load(adUnitId, true); }
  bool IsRewardedAdReady(const std::string& adUnitId) const override { return IsReady(adUnitId); }
  void ShowRewardedAd(const std::string& adUnitId) override { Show(LocalAdKind::Rewarded, adUnitId); }
  void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
  void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;

  // The viewer's side.
  const std::optional<LocalAdPlayback>& Playing() const { return _playing; }
  bool Watch();  // to the end: a rewarded video grants its reward
  bool Close();  // before the end: no reward
  bool BannerVisible() const { return _banner.Shown && _banner.Loaded; }
  BannerPosition BannerPlace() const { return _banner.Position; }
  engine::Color BannerColor() const { return _banner.Color; }

 private:
  struct Unit {
    bool Rewarded = false;
    bool Loading = false;
    bool Ready = false;
    float LoadRemaining = 0;
  };
  struct Banner {
    std::string AdUnitId;
    bool Created = false, Shown = false, Loaded = false, Loading = false;
    float Remaining = 0;  // until the load answers, or until the next refresh
    BannerPosition Position = BannerPosition::BottomCenter;
    engine::Color Color{1, 1, 1, 1};
  };

  void Load(const std::string& adUnitId, bool rewarded = false);
  bool IsReady(const std::string& adUnitId) const;
  void Show(LocalAdKind kind, const std::string& adUnitId);
  bool DrawFilled();
  void TickInitialization(float dt);
  void TickLoads(float dt);
  void TickPlayback(float dt);
  void TickBanner(float dt);
  void FinishLoad(const std::string& adUnitId, Unit& unit);
  void End(bool watched);

  LocalAdNetworkSettings _settings;
  std::mt19937_64 _random{1};
  engine::Prefs& _prefs;
  std::string _sdkKey;
  bool _initializing = false;
  bool _initialized = false;
  float _initRemaining = 0;
  std::map<std::string, Unit> _units;
  std::optional<LocalAdPlayback> _playing;
  Banner _banner;
};
