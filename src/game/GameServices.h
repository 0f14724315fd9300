#pragma once
// The services of the game world: the SDK stand-ins (local ad network, analytics,
// attribution, social), the platform (wall clock, reachability, browser, haptics)
// and the game's services over them (Advertisement, RateUs, VibrationManager, the
// analytics facade, the sound switches). Built before the game objects so they find
// them in the container; the ad adapters are components under the game root.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/ISoundPlayer.h"
#include "audio/SoundSettings.h"
#include "engine/Container.h"
#include "engine/DateTime.h"
#include "engine/FixedWallClock.h"
#include "engine/IHaptics.h"
#include "engine/IReachability.h"
#include "engine/IWallClock.h"
#include "engine/RecordingUrlOpener.h"
#include "engine/Scene.h"
#include "services/Advertisement.h"
#include "services/Analytic.h"
#include "services/AttributionInitialization.h"
#include "services/IAttributionSdk.h"
#include "services/ISocialSdk.h"
#include "services/LocalAdNetwork.h"
#include "services/LocalAnalyticsSdk.h"
#include "services/MediationAdAdapter.h"
#include "services/PrivacyAddresses.h"
#include "services/RateUs.h"
#include "services/ServicesConfig.h"
#include "ui/VibrationManager.h"

// What the platform gives the world; every field has a default for headless runs.
struct GamePlatform {
  engine::IWallClock* clock = nullptr;            // default: the device clock (fixedNow wins)
  std::optional<engine::DateTime> fixedNow;       // a clock that stands still until moved
  engine::IReachability* reachability = nullptr;  // default: online
  std::optional<bool> online;                     // a fixed answer (wins over reachability)
  engine::IHaptics* haptics = nullptr;            // default: a debug log line
  ISoundPlayer* sound = nullptr;                  // default: none, sounds are counted but not heard
  std::function<void(const std::string&)> openUrl;  // default: the request is only recorded
  std::string analyticsFile;                      // empty: events are only kept in memory
  std::string appVersion;                         // the version the rating prompt records
  AdNetworkOverrides adNetwork;
};

class GameServices {
 public:
  GameServices(GamePlatform platform, const std::string& contentDir, engine::Prefs& prefs, engine::Scene& scene);
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  void Bind(engine::Container& container);
  // The ad adapters, the network's clock and the social SDK's start under the root;
  // the advertising manager over the adapters is bound here.
  void BuildObjects(engine::GameObject& root, engine::Container& container);
  // Once the tree is in the scene: the adapter is chosen and started.
  void Start();

  LocalAnalyticsSdk& AnalyticsSdk() { return *_analyticsSdk; }
  LocalAdNetwork& AdNetwork() { return *_adNetwork; }
  Advertisement& Ads() { return *_advertisement; }
  RateUs& Rating() { return *_rateUs; }
  VibrationManager& Vibration() { return *_vibration; }
  SoundSettings& Sound() { return *_sound; }
  engine::Ref<ISoundPlayer> SoundPlayer() const { return _platform.sound; }
  engine::RecordingUrlOpener& Browser() { return _browser; }
  engine::FixedWallClock* FixedClock() { return _fixedClock.get(); }
  const engine::IWallClock& Clock() const { return *_clock; }
  const ServicesConfig& Config() const { return _config; }

 private:
  std::vector<Adapters> BuildAdapters(engine::GameObject& ads);

  GamePlatform _platform;
  ServicesConfig _config;
  engine::Scene& _scene;
  std::unique_ptr<engine::FixedWallClock> _fixedClock;
  std::unique_ptr<engine::IWallClock> _systemClock;
  engine::Ref<engine::IWallClock> _clock;
  std::unique_ptr<engine::FixedReachability> _fixedReachability;
  engine::Ref<engine::IReachability> _reachability;
  engine::LogHaptics _logHaptics;
  engine::RecordingUrlOpener _browser;
  std::unique_ptr<PrivacyAddresses> _privacy;
  std::unique_ptr<LocalAnalyticsSdk> _analyticsSdk;
  std::unique_ptr<Analytic> _analytic;
  LocalAttributionSdk _attributionSdk;
  std::unique_ptr<AttributionInitialization> _attribution;
  LocalSocialSdk _socialSdk;
  std::unique_ptr<LocalAdNetwork> _adNetwork;
  std::unique_ptr<RateUs> _rateUs;
  std::unique_ptr<VibrationManager> _vibration;
  std::unique_ptr<SoundSettings> _sound;
  engine::Ref<MediationAdAdapter> _mediation;
  std::unique_ptr<Advertisement> _advertisement;
};
