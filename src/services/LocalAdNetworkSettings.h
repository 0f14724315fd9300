#pragma once
// How the local ad network behaves: a stand-in for a real network whose fill,
// latency and failures are set here instead of by the market.
#include <cstdint>
#include <optional>

#include "services/IMediationSdk.h"

struct LocalAdNetworkSettings {
  float Fill = 1.0f;             // chance that a load finds an ad
  float LoadSeconds = 0.5f;      // answer time of initialization and of every load
  float FailRate = 0.0f;         // chance that a load fails outright
  bool CloseEarly = false;       // viewers close every video as soon as they can
  uint64_t Seed = 1;             // the network's own random stream
  float InterstitialSeconds = 5.0f;
  float RewardedSeconds = 15.0f;
  float CloseButtonSeconds = 3.0f;  // a shown ad offers its close button after this
  float BannerRefreshSeconds = 30.0f;
  ConsentDialogState ConsentDialog = ConsentDialogState::Applies;
};

// A scenario's changes to the configured network; unset fields keep the config's.
struct AdNetworkOverrides {
  std::optional<float> Fill;
  std::optional<float> LoadSeconds;
  std::optional<float> FailRate;
  std::optional<bool> CloseEarly;
  std::optional<uint64_t> Seed;

  void ApplyTo(LocalAdNetworkSettings& settings) const {
    if (Fill) settings.Fill = *Fill;
    if (LoadSeconds) settings.LoadSeconds = *LoadSeconds;
    if (FailRate) settings.FailRate = *FailRate;
    if (CloseEarly) settings.CloseEarly = *CloseEarly;
    if (Seed) settings.Seed = *Seed;
  }
};
