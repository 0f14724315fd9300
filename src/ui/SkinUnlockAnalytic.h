#pragma once
// The "skin_unlock" event: which skin, how it was unlocked, and its kind.
#include <string>

#include "match/AnalyticEvents.h"
#include "match/IAnalytics.h"
#include "skins/Skin.h"

class SkinUnlockAnalytic {
 public:
  static void Send(IAnalytics* analytics, const Quarnel::SkinSystem::Skin& skin, const std::string& unlockType) {
    if (!analytics) return;
    analytics->Send(AnalyticEvents::SKIN_UNLOCK,
                    {{"skin_name", skin.IdPretty()},
                     {"unlock_type", unlockType},
                     {"skin_type", std::string(Quarnel::SkinSystem::SkinTypeName(skin.GetSkinType()))}});
  }
};
