#pragma once
// An ad network behind the five operations the advertising manager uses. Every
// callback may be empty; callbacks may come before the call returns (a local
// adapter) or in a later frame (a network).
#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"

class AdAdapter : public engine::Component {
 public:
  using Callback = std::function<void()>;
  using FlagCallback = std::function<void(bool)>;
  using Segment = std::optional<std::string>;

  AdAdapter() = default;
  AdAdapter(const AdAdapter& other) : Component(other) {}

  // True when an ad is being shown.
  virtual bool ShowInterstitial(FlagCallback successCallback, Callback failCallback, Callback completionCallback,
                                Callback videoStartedCallback, const Segment& segment) = 0;
  virtual bool ShowRewardedVideo(Callback successCallback, Callback dismissCallback, Callback failCallback,
                                 Callback completionCallback, Callback videoStartedCallback, const Segment& segment) = 0;
  virtual bool ShowBanner(Callback bannerLoaded, Callback bannerLoadFailed, Callback bannerClicked,
                          const Segment& segment) = 0;
  virtual bool HideBanner() = 0;
  virtual void Initialize(Callback initCallback) = 0;

 protected:
  static void Call(const Callback& callback) {
    if (callback) callback();
  }
};
