#pragma once
// The advertising manager's editor-set fields, from content/config/services.json.
#include <vector>

#include "services/AdvType.h"

struct AdvertisementSettings {
  int StartShowingAfterLevel = 2;
  int ShowAfterClicks = 3;
  float CooldownAfterShowingAnyAd = 30;
  bool EnableEmptyAdapter = false;
  bool IsForceSetupAdapter = false;
  AdvType ForceSetupAdapter = AdvType::Empty;
  // The empty adapter's flags.
  bool EmptyIsDebugEnabled = false;
  bool EmptyIsNotWorking = false;
};
