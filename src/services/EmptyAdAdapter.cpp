/*
 * Plays out an ad request inside the call itself: the callbacks have run by the time a show method
 * returns. Interstitials and rewarded videos report start, then success or failure, then
 * completion, and return false when _isNotWorking is set. Banner requests are only logged and
 * succeed whatever that flag says.
 */
#include "services/EmptyAdAdapter.h"

#include "engine/Log.h"

bool EmptyAdAdapter::ShowInterstitial(FlagCallback successCallback, Callback failCallback, Callback completionCallback,
                                      Callback videoStartedCallback, const Segment&) {
  Call(videoStartedCallback);
  if (_isNotWorking) Call(failCallback);
  else if (successCallback) successCallback(true);
  Call(completionCallback);
  Write("Show interstitial");
  return !_isNotWorking;
}

bool EmptyAdAdapter::ShowRewardedVideo(Callback successCallback, Callback, Callback failCallback,
                                       Callback completionCallback, Callback videoStartedCallback, const Segment&) {
  Call(videoStartedCallback);
  // The dismiss callback is left unnamed and not called, so a failed rewarded video reports
  // through failCallback alone.
  Call(_isNotWorking ? failCallback : successCallback);
  Call(completionCallback);
  Write("Show rewarded");
  return !_isNotWorking;
}

bool EmptyAdAdapter::ShowBanner(Callback, Callback, Callback, const Segment&) {
  Write("Show banner");
  return true;
}

bool EmptyAdAdapter::HideBanner() {
  Write("Hide banner");
  return true;
}

void EmptyAdAdapter::Initialize(Callback initCallback) {
  Write("Initialize");
  Call(initCallback);
}

void EmptyAdAdapter::Write(const std::string& message) const { engine::Log::Info(_isDebugEnabled, "EmptyAdAdapter", message); }
