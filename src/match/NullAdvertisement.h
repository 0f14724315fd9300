#pragma once
// No ad network: nothing is shown, the caller's flow goes on, no reward is granted.
#include "match/IAdvertisement.h"

class NullAdvertisement : public IAdvertisement {
 public:
  void TryShowInterstitial(Callback act, const std::string&, int) override {
    if (act) act();
  }
  void ShowRewardedVideo(Callback, Callback fail, Callback completion, const std::string&) override {
    if (fail) fail();
    if (completion) completion();
  }
  void ShowBanner(const std::string&) override {}
  void HideBanner() override {}
  bool IsInitialized() const override { return false; }
};
