#pragma once
// Starts the attribution SDK once the ad mediation SDK is up.
#include <string>

#include "services/IAttributionSdk.h"

class AttributionInitialization {
 public:
  AttributionInitialization(engine::Ref<IAttributionSdk> sdk, std::string devkey, std::string appId, bool isDebug = true)
      : _sdk(std::move(sdk)), _devkey(std::move(devkey)), _appId(std::move(appId)), _isDebug(isDebug) {}

  void Launch();

 private:
  engine::Ref<IAttributionSdk> _sdk;
  std::string _devkey;
  std::string _appId;
  bool _isDebug = true;
};
