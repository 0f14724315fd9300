#pragma once
// What the game's screens and the match controller need from the advertising
// manager. Every callback may be empty.
#include <functional>
#include <string>

#include "engine/Ref.h"

class IAdvertisement : public engine::Object {
 public:
  using Callback = std::function<void()>;

  // `act` (the caller's next step) runs exactly once: at once when no ad is due, or
  // when the attempted ad is over.
  virtual void TryShowInterstitial(Callback act, const std::string& placement, int levelNum) = 0;
  // success: the reward was earned and the video closed; fail: no video, or closed
  // before the reward; completion: after either.
  virtual void ShowRewardedVideo(Callback successCallback, Callback failCallback, Callback completionCallback,
                                 const std::string& inGamePlacement) = 0;
  virtual void ShowBanner(const std::string& inGamePlacement) = 0;
  virtual void HideBanner() = 0;
  virtual bool IsInitialized() const = 0;
};
