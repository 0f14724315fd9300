#pragma once
// Analytics with no SDK behind it: every event is dropped.
#include "match/IAnalytics.h"

class NullAnalytics : public IAnalytics {
 public:
  void Send(const std::string&, const AnalyticsParams&) override {}
  void SendBufferForce() override {}
};
