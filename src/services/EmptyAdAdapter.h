#pragma once
// Answers every request on the spot, for development: an ad "plays" and ends at
// once, or, with _isNotWorking, no ad is ever available.
#include "services/AdAdapter.h"

class EmptyAdAdapter : public engine::ComponentT<EmptyAdAdapter, AdAdapter> {
 public:
  EmptyAdAdapter() { SetHooks(0); }
  EmptyAdAdapter(bool isDebugEnabled, bool isNotWorking) : _isDebugEnabled(isDebugEnabled), _isNotWorking(isNotWorking) {
    SetHooks(0);
  }

  bool ShowInterstitial(FlagCallback successCallback, Callback failCallback, Callback completionCallback,
                        Callback videoStartedCallback, const Segment& segment) override;
  bool ShowRewardedVideo(Callback successCallback, Callback dismissCallback, Callback failCallback,
                         Callback completionCallback, Callback videoStartedCallback, const Segment& segment) override;
  bool ShowBanner(Callback bannerLoaded, Callback bannerLoadFailed, Callback bannerClicked,
                  const Segment& segment) override;
  bool HideBanner() override;
  void Initialize(Callback initCallback) override;

 private:
  void Write(const std::string& message) const;

  bool _isDebugEnabled = false;
  bool _isNotWorking = false;
};
