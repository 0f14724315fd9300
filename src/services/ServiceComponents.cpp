/*
 * Ties each component class to the string that content uses for it, so renaming a class is
 * harmless as long as its string stays the same.
 */
#include "services/ServiceComponents.h"

#include "engine/ComponentRegistry.h"
#include "services/AdBannerView.h"
#include "services/AdCardView.h"
#include "services/InterstitialBlocker.h"
#include "services/UIAdvertisedEventButton.h"
#include "services/UIPrivacyView.h"
#include "services/UIRateUs.h"
#include "services/UISettingToggle.h"
#include "services/UISettings.h"

// Must run before content that names these components is loaded; a new screen component needs its
// own line here.
void RegisterServiceComponents(engine::ComponentRegistry& registry) {
  registry.Register<AdCardView>("AdCardView");
  registry.Register<AdBannerView>("AdBannerView");
  registry.Register<InterstitialBlocker>("InterstitialBlocker");
  registry.Register<UIAdvertisedEventButton>("UIAdvertisedEventButton");
  registry.Register<UIPrivacyView>("UIPrivacyView");
  registry.Register<UIRateUs>("UIRateUs");
  registry.Register<UISettingToggle>("UISettingToggle");
  registry.Register<UISettings>("UISettings");
}
