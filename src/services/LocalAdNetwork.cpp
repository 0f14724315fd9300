/*
 * Simulates an ad SDK with countdowns that Tick moves forward. Load and show requests only set
 * state; later ticks finish them, draw whether an ad was found and raise the matching event.
 * Nothing but initialization advances until the network is up. One full-screen ad can play at a
 * time, and there is one banner, apart from the loaded units. Events run inside these methods, so
 * state is updated before each is raised and handlers may call back in.
 */
#include "services/LocalAdNetwork.h"

#include <algorithm>

#include "engine/Log.h"

namespace {
constexpr const char* SOURCE = "LocalAdNetwork";
}

LocalAdNetwork::LocalAdNetwork(const LocalAdNetworkSettings& settings, engine::Prefs& prefs)
    : _settings(settings), _random(settings.Seed), _prefs(prefs) {}

void LocalAdNetwork::InitializeSdk() {
  if (_initialized || _initializing) return;
  // Neither flag is set here, so the call can be repeated once SetSdkKey has given a key.
  if (_sdkKey.empty()) {
    engine::Log::Error(SOURCE, "no SDK key: the network does not start");
    return;
  }
  _initializing = true;
  _initRemaining = _settings.LoadSeconds;
}

bool LocalAdNetwork::HasUserConsent() const { return _prefs.GetInt(CONSENT_KEY, 0) == 1; }

void LocalAdNetwork::SetHasUserConsent(bool hasConsent) { _prefs.SetInt(CONSENT_KEY, hasConsent ? 1 : 0); }

void LocalAdNetwork::ShowMediationDebugger() {
  engine::Log::Info(true, SOURCE,
                    fmt::format("fill {}, load {} s, fail rate {}, close early {}", _settings.Fill,
                                _settings.LoadSeconds, _settings.FailRate, _settings.CloseEarly));
}

// A load answers after the latency; before initialization it is kept and answers
// once the network is up, as a real SDK queues it.
void LocalAdNetwork::Load(const std::string& adUnitId, bool rewarded) {
  Unit& unit = _units[adUnitId];
  unit.Rewarded = rewarded;
  // A repeated request neither restarts the countdown nor replaces an ad that is waiting to be
  // shown.
  if (unit.Loading || unit.Ready) return;
  unit.Loading = true;
  unit.LoadRemaining = _settings.LoadSeconds;
}

bool LocalAdNetwork::IsReady(const std::string& adUnitId) const {
  auto it = _units.find(adUnitId);
  return _initialized && it != _units.end() && it->second.Ready;
}

void LocalAdNetwork::Show(LocalAdKind kind, const std::string& adUnitId) {
  auto* failed = kind == LocalAdKind::Rewarded ? &OnRewardedAdFailedToDisplayEvent : &OnInterstitialAdFailedToDisplayEvent;
  // A refusal while another ad plays leaves this unit ready for a later try.
  if (!IsReady(adUnitId) || _playing) {
    failed->Invoke(adUnitId);
    return;
  }
  _units[adUnitId].Ready = false;
  LocalAdPlayback playback;
  playback.Kind = kind;
  playback.AdUnitId = adUnitId;
  playback.Duration = kind == LocalAdKind::Rewarded ? _settings.RewardedSeconds : _settings.InterstitialSeconds;
  // An ad shorter than the close delay offers its button at its end: a 2 s ad with a 3 s delay
  // offers it at 2 s.
  playback.CloseButtonAfter = std::min(_settings.CloseButtonSeconds, playback.Duration);
  _playing = playback;
  (kind == LocalAdKind::Rewarded ? OnRewardedAdDisplayedEvent : OnInterstitialDisplayedEvent).Invoke(adUnitId);
}

bool LocalAdNetwork::DrawFilled() {
  std::uniform_real_distribution<float> uniform(0.f, 1.f);
  // Both numbers are drawn before either is judged, so every answer uses up the same share of the
  // random stream whatever the rates. With FailRate 0.2 and Fill 0.5, about 0.8 * 0.5 = 40% of
  // answers bring an ad.
  float failDraw = uniform(_random);
  float fillDraw = uniform(_random);
  return failDraw >= _settings.FailRate && fillDraw < _settings.Fill;
}

void LocalAdNetwork::Tick(float dt) {
  TickInitialization(dt);
  // Loads requested early wait here, and the tick that finishes initialization already counts
  // towards them. With 0.5 s for both and ticks of 0.25 s, initialization ends on the second tick
  // and the load answers on the third.
  if (!_initialized) return;
  TickLoads(dt);
  TickPlayback(dt);
  TickBanner(dt);
}

void LocalAdNetwork::TickInitialization(float dt) {
  if (!_initializing) return;
  _initRemaining -= dt;
  if (_initRemaining > 0) return;
  _initializing = false;
  _initialized = true;
  OnSdkInitializedEvent.Invoke(SdkConfiguration{_settings.ConsentDialog});
}

void LocalAdNetwork::TickLoads(float dt) {
  // A handler may request loads during this loop, because adding to a std::map leaves its
  // iterators valid.
  for (auto& [id, unit] : _units) {
    if (!unit.Loading) continue;
    unit.LoadRemaining -= dt;
    if (unit.LoadRemaining <= 0) FinishLoad(id, unit);
  }
}

void LocalAdNetwork::FinishLoad(const std::string& adUnitId, Unit& unit) {
  // Cleared before the event, so a handler for a failed load can ask again at once.
  unit.Loading = false;
  unit.Ready = DrawFilled();
  if (unit.Rewarded) (unit.Ready ? OnRewardedAdLoadedEvent : OnRewardedAdLoadFailedEvent).Invoke(adUnitId);
  else (unit.Ready ? OnInterstitialLoadedEvent : OnInterstitialLoadFailedEvent).Invoke(adUnitId);
}

void LocalAdNetwork::TickPlayback(float dt) {
  if (!_playing) return;
  _playing->Elapsed += dt;
  // A step that jumps past the end counts as watched even with CloseEarly: a 15 s video going from
  // 2 s to 16 s in one tick still grants its reward.
  if (_settings.CloseEarly && _playing->CloseOffered() && _playing->Elapsed < _playing->Duration) Close();
  else if (_playing->Elapsed >= _playing->Duration) Watch();
}

bool LocalAdNetwork::Watch() { return _playing ? (End(true), true) : false; }
bool LocalAdNetwork::Close() { return _playing ? (End(false), true) : false; }

void LocalAdNetwork::End(bool watched) {
  // Copied and cleared before the events, so a handler can show another ready ad straight away.
  LocalAdPlayback ended = *_playing;
  _playing.reset();
  if (ended.Kind == LocalAdKind::Interstitial) {
    OnInterstitialHiddenEvent.Invoke(ended.AdUnitId);
    return;
  }
  if (watched) OnRewardedAdReceivedRewardEvent.Invoke(ended.AdUnitId);
  OnRewardedAdHiddenEvent.Invoke(ended.AdUnitId);
}

void LocalAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  // Replaces any earlier banner along with its colour and loaded state.
  _banner = Banner{};
  _banner.AdUnitId = adUnitId;
  _banner.Created = true;
  _banner.Position = position;
}

void LocalAdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) {
  if (_banner.Created && _banner.AdUnitId == adUnitId) _banner.Color = color;
}

void LocalAdNetwork::ShowBanner(const std::string& adUnitId) {
  if (!_banner.Created || _banner.AdUnitId != adUnitId) {
    engine::Log::Warning(SOURCE, fmt::format("no banner was created for '{}'", adUnitId));
    return;
  }
  _banner.Shown = true;
  // A banner shown again keeps its old countdown, which stands still while hidden. After a failed
  // load, showing it again starts a fresh load instead of waiting for the refresh.
  if (!_banner.Loaded && !_banner.Loading) {
    _banner.Loading = true;
    _banner.Remaining = _settings.LoadSeconds;
  }
}

void LocalAdNetwork::HideBanner(const std::string& adUnitId) {
  if (_banner.AdUnitId == adUnitId) _banner.Shown = false;
}

// A shown banner loads, then refreshes now and then; each answer is a callback.
void LocalAdNetwork::TickBanner(float dt) {
  if (!_banner.Created || !_banner.Shown) return;
  _banner.Remaining -= dt;
  if (_banner.Remaining > 0) return;
  bool filled = DrawFilled();
  _banner.Loading = false;
  // A failed refresh keeps the banner that is already up.
  _banner.Loaded = _banner.Loaded || filled;
  _banner.Remaining = _settings.BannerRefreshSeconds;
  (filled ? OnBannerAdLoadedEvent : OnBannerAdLoadFailedEvent).Invoke(_banner.AdUnitId);
}
