/*
 * Chooses between the platform's parts and local ones, then builds the services over them in the
 * constructor, each after those it needs. Bind offers them to the container, while BuildObjects
 * adds the components under the root and creates the advertising manager over the ad adapters.
 * Start uses that manager, so it must come after BuildObjects.
 */
#include "game/GameServices.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SystemWallClock.h"
#include "services/EmptyAdAdapter.h"
#include "services/LocalAdNetworkClock.h"
#include "services/MediationAdAdapter.h"
#include "services/SocialSdkInitialize.h"

namespace {
constexpr const char* SOURCE = "GameServices";
}

GameServices::GameServices(GamePlatform platform, const std::string& contentDir, engine::Prefs& prefs,
                           engine::Scene& scene)
    : _platform(std::move(platform)),
      _config(ServicesConfigLoader::LoadFile(contentDir + "/config/" + ServicesConfigLoader::FILE_NAME)),
      _scene(scene),
      _browser(_platform.openUrl) {
  // The order of choice is fixedNow, the given clock, the system clock. Only a clock made here is
  // owned; FixedClock() stays null unless fixedNow was set.
  if (_platform.fixedNow) {
    _fixedClock = std::make_unique<engine::FixedWallClock>(*_platform.fixedNow);
    _clock = _fixedClock.get();
  } else if (_platform.clock) {
    _clock = _platform.clock;
  } else {
    _systemClock = std::make_unique<engine::SystemWallClock>();
    _clock = _systemClock.get();
  }
  // With online = false the answer is false even if a reachability was given; with neither given
  // it is true.
  if (_platform.online || !_platform.reachability) {
    _fixedReachability = std::make_unique<engine::FixedReachability>(_platform.online.value_or(true));
    _reachability = _fixedReachability.get();
  } else {
    _reachability = _platform.reachability;
  }
  // Read from _platform because the platform parameter was already moved from in the initializer
  // list.
  const std::string& version = _platform.appVersion;
  _privacy = std::make_unique<PrivacyAddresses>(_config.Privacy.PrivacyUrl, _config.Privacy.TermUrl);
  _analyticsSdk = _platform.analyticsFile.empty()
                      ? std::make_unique<LocalAnalyticsSdk>()
                      : std::make_unique<LocalAnalyticsSdk>(_platform.analyticsFile, _clock);
  _analytic = std::make_unique<Analytic>(engine::Ref<IAnalyticsSdk>(_analyticsSdk.get()));
  _attribution = std::make_unique<AttributionInitialization>(&_attributionSdk, _config.Attribution.DevKey,
                                                             _config.Attribution.AppId, _config.Attribution.IsDebug);
  // The overrides go into a copy, so Config() still returns the loaded settings.
  LocalAdNetworkSettings network = _config.AdNetwork;
  _platform.adNetwork.ApplyTo(network);
  _adNetwork = std::make_unique<LocalAdNetwork>(network, prefs);
  _rateUs = std::make_unique<RateUs>(
      _config.RateUs, RateUs::Services{prefs, _clock, &_browser, engine::Ref<IAnalytics>(_analytic.get()), version});
  engine::Ref<engine::IHaptics> haptics = _platform.haptics ? _platform.haptics : &_logHaptics;
  _vibration = std::make_unique<VibrationManager>(prefs, scene, haptics, _config.VibrationPeekCooldown);
  _sound = std::make_unique<SoundSettings>(prefs, _platform.sound);
}

void GameServices::Bind(engine::Container& container) {
  container.Bind<engine::IWallClock>(*_clock);
  container.Bind<engine::IReachability>(*_reachability);
  container.Bind<engine::IUrlOpener>(_browser);
  container.Bind(*_privacy);
  container.Bind<IAnalytics>(*_analytic);
  container.Bind(*_adNetwork);
  // Bound under the interface and, on the next line, under the class, so it resolves by either
  // type.
  container.Bind<IRateUs>(*_rateUs);
  container.Bind(*_rateUs);
  container.Bind<IVibrationManager>(*_vibration);
  container.Bind(*_vibration);
  container.Bind(*_sound);
}

void GameServices::BuildObjects(engine::GameObject& root, engine::Container& container) {
  auto& ads = root.CreateChild("Ads");
  ads.AddComponent<LocalAdNetworkClock>().SetNetwork(*_adNetwork);
  AdvertisementSettings settings = _config.Advertisement;
  if (!_config.MediationOk && !settings.EnableEmptyAdapter) {
    engine::Log::Error(SOURCE, "the mediation settings are missing or broken: ads fall back to the Empty adapter");
    settings.EnableEmptyAdapter = true;
  }
  // BuildAdapters also sets _mediation, so this must run before the bind of *_mediation below.
  _advertisement = std::make_unique<Advertisement>(settings, BuildAdapters(ads), _scene.time(),
                                                   engine::Ref<IAnalytics>(_analytic.get()), _reachability);
  container.Bind<IAdvertisement>(*_advertisement);
  container.Bind(*_advertisement);
  container.Bind(*_mediation);
  root.AddComponent<SocialSdkInitialize>().SetSdk(_socialSdk);
}

std::vector<Adapters> GameServices::BuildAdapters(engine::GameObject& ads) {
  const AdvertisementSettings& settings = _config.Advertisement;
  auto& mediation = ads.AddComponent<MediationAdAdapter>();
  // Attribution is built in the constructor but launched only from this callback. It captures
  // this, so the adapter must not call it after GameServices is gone; GameWorld destroys the
  // scene's objects first.
  mediation.Setup(*_adNetwork, _config.Mediation, [this] { _attribution->Launch(); });
  _mediation = &mediation;
  auto& empty = ads.AddComponent<EmptyAdAdapter>(settings.EmptyIsDebugEnabled, settings.EmptyIsNotWorking);
  return {{&mediation, AdvType::Mediation}, {&empty, AdvType::Empty}};
}

void GameServices::Start() { _advertisement->Start(); }
