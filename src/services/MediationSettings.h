#pragma once
// The mediation adapter's settings: the game's key with the mediation service and
// its ad unit ids (from content/config/services.json, never from code).
#include <string>

#include "engine/Math.h"

struct MediationSettings {
  std::string SdkKey;
  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
  std::string BannerAdUnitId;
  engine::Color BannerBackgroundColor{1, 1, 1, 1};
  bool IsDebugEnabled = false;
};
