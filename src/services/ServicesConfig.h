#pragma once
// The services' settings from content/config/services.json. Each section is read
// on its own: a bad section is an error naming the file and field, and only that
// service falls back (the ads to the Empty adapter, an address to none).
#include <string>
#include <vector>

#include "services/AdvertisementSettings.h"
#include "services/LocalAdNetworkSettings.h"
#include "services/MediationSettings.h"
#include "services/RateUsSettings.h"

struct PrivacySettings {
  std::string PrivacyUrl;
  std::string TermUrl;
};

struct AttributionSettings {
  std::string DevKey;
  std::string AppId;
  bool IsDebug = true;
};

struct ServicesConfig {
  AdvertisementSettings Advertisement;
  std::string InterstitialBlockerPlacement = "break";
  MediationSettings Mediation;
  bool MediationOk = false;  // false: the ads fall back to the Empty adapter
  LocalAdNetworkSettings AdNetwork;
  RateUsSettings RateUs;
  PrivacySettings Privacy;
  AttributionSettings Attribution;
  float VibrationPeekCooldown = 0.1f;

  std::vector<std::string> Errors;
};

class ServicesConfigLoader {
 public:
  static constexpr const char* FILE_NAME = "services.json";
  static ServicesConfig LoadFile(const std::string& file);
  static ServicesConfig LoadText(const std::string& text, const std::string& fileName);
};
